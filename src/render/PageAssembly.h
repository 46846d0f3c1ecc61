// Copying finished bands into the page image at the printer's resolution: the zoom placement
// (a smaller page centred, a larger one cropped to its centre) and, for a landscape job, the
// turn by 90 degrees counter-clockwise into the portrait page.
#pragma once

#include <windows.h>

// Where the zoomed page lies in the page image; reset at every page start.
struct ZoomPlacement {
    UINT xOffset;
    UINT yOffset;
    UINT sourceRow;       // rows of the placed image offered so far
    UINT destinationRow;  // the next page-image row to write
    UINT placedWidth;
    UINT placedHeight;
};

// `pageWidth` x `pageHeight` is the paper in pixels (W x H), `surfaceWidth` x `surfaceHeight` the
// zoomed drawing surface (D x B).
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
    LONG zoom;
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
