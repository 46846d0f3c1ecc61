// Copying finished bands into the page image at the printer's resolution: the zoom placement
// (a smaller page centred, a larger one cropped to its centre) and, for a landscape job, the
// turn by 90 degrees counter-clockwise into the portrait page.
#pragma once

#include <windows.h>

namespace render {

// How the zoomed page meets the paper: below 100 % it is placed on the white page, at 100 % it
// is the page, above 100 % it is cropped to the paper's size.
enum class ZoomMode { Placed, Whole, Cropped };

// The part of the page image that the colour filter works on, as plugin_filter_do takes it: the
// placed image below 100 %, all zeros (the whole page) otherwise.
struct FilterRegion {
    UINT width;
    UINT height;
    UINT x;
    UINT y;
};

// Where the zoomed page lies in the page image; reset at every page start.
struct ZoomPlacement {
    ZoomMode mode;
    UINT xOffset;
    UINT yOffset;
    UINT sourceRow;       // rows of the placed image offered so far
    UINT destinationRow;  // the next page-image row to write
    UINT placedWidth;
    UINT placedHeight;
    FilterRegion filterRegion;
};

// `pageWidth` x `pageHeight` is the paper in pixels (W x H), `surfaceWidth` x `surfaceHeight` the
// zoomed drawing surface (D x B). The mode follows the zoom alone; the placed image is centred
// only when it fits on the paper, and cropped to its centre only when it covers the paper.
ZoomPlacement ComputeZoomPlacement(UINT pageWidth, UINT pageHeight, UINT surfaceWidth,
                                   UINT surfaceHeight, LONG orientation, LONG zoom);

// The page image and the buffer for a landscape column; the placement advances as rows arrive.
struct PageTarget {
    BYTE* pageImage;
    UINT pageWidth;
    UINT pageHeight;
    BYTE* columnBuffer;
    UINT columnBufferSize;
    LONG orientation;
    ZoomPlacement* placement;
};

// One band of the band bitmap: `width` x `height` pixels of red, green, blue, `stride` bytes apart.
struct BandPixels {
    const BYTE* pixels;
    UINT width;
    UINT height;
    UINT stride;
};

// Offers the band's rows (portrait) or columns from right to left (landscape) to the page.
void CopyBandToPage(const PageTarget& target, const BandPixels& band);

}  // namespace render
