// The page raster as the printer takes it: turned for the card's feed direction, line by line.
#pragma once

#include <windows.h>

#include "PrinterWriter.h"

namespace render {

// The page image (W x H pixels of red, green, blue, rows back to back) and the buffer in which
// each line is assembled.
struct RasterSource {
    const BYTE* pageImage;
    UINT pageWidth;
    UINT pageHeight;
    LONG paperId;
    LONG orientation;
    BYTE* lineBuffer;
    UINT lineBufferSize;
};

// True for the papers that are fed along their short edge: the raster is the page turned by
// 90 degrees clockwise.
bool IsTurnedPaper(LONG paperId);

// Writes every line of the raster, each in one call.
void WriteRaster(const RasterSource& source, PrinterWriter& writer);

}  // namespace render
