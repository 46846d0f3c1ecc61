// The page raster as the printer takes it: turned for the card's feed direction, line by line.
#pragma once

#include <windows.h>

#include "PrinterWriter.h"

namespace render {

// Turned lines are gathered half a megabyte at a time: enough for each pass down the page to
// read long stretches of its rows, little enough to stay in the processor's cache until the
// lines are copied on.
inline constexpr DWORD kTurnBufferSize = 524288;

// The page image (W x H pixels of red, green, blue, rows back to back), the buffer in which
// each line is assembled and the buffer in which turned lines are gathered (none: they are
// turned straight into the output buffer).
struct RasterSource {
    const BYTE* pageImage;
    UINT pageWidth;
    UINT pageHeight;
    LONG paperId;
    LONG orientation;
    BYTE* lineBuffer;
    UINT lineBufferSize;
    BYTE* turnBuffer;
    UINT turnBufferSize;
};

// True for the papers that are fed along their short edge: the raster is the page turned by
// 90 degrees clockwise.
bool IsTurnedPaper(LONG paperId);

// Writes every line of the raster, each in one call.
void WriteRaster(const RasterSource& source, PrinterWriter& writer);

}  // namespace render
