/*
 * Copies finished bands, three bytes per pixel, into the page image under a ZoomPlacement computed
 * once per page. Rows flow from CopyBandToPage through OfferRow to PlaceRow or CropRow. Those two
 * advance `sourceRow` and `destinationRow` in the shared placement, so each band continues where
 * the previous one stopped. The bands must therefore arrive in order, after ComputeZoomPlacement
 * has reset the placement. Landscape bands are read column by column from the right into the
 * column buffer, which turns the image.
 */
#include "PageAssembly.h"

#include <algorithm>
#include <cstring>

namespace render {
namespace {

// Rounds up: Half(5) is 3 and Half(4) is 2, so an odd size puts the extra pixel on the far side.
UINT Half(UINT n) {
    return (n + 1) / 2;
}

bool Portrait(LONG orientation) {
    return orientation == DMORIENT_PORTRAIT;
}

// A row of the placed image at or below 100 %: written at the x offset of the next row.
void PlaceRow(const PageTarget& t, const BYTE* row, UINT n) {
    ZoomPlacement& p = *t.placement;
    const UINT pageBytes = 3 * t.pageWidth;
    if (pageBytes < 3 * p.xOffset) return;
    // A row is written only while the destination lies inside the placed image and on the page;
    // later rows are dropped, but `sourceRow` still counts them.
    if (p.destinationRow + 1 <= p.placedHeight + p.yOffset && p.destinationRow < t.pageHeight) {
        // Clamps the row to the page's width to the right of the offset: with a page 1000 wide and
        // xOffset 100, at most 2700 bytes are copied.
        const UINT bytes = std::min(n, pageBytes - 3 * p.xOffset);
        std::memcpy(t.pageImage + p.destinationRow * pageBytes + 3 * p.xOffset, row, bytes);
        ++p.destinationRow;
    }
    ++p.sourceRow;
}

// A row of the placed image above 100 %: the window's part of it, written from the left edge.
void CropRow(const PageTarget& t, const BYTE* row, UINT n) {
    ZoomPlacement& p = *t.placement;
    const UINT pageBytes = 3 * t.pageWidth;
    if (n < 3 * p.xOffset) return;
    const UINT s = p.sourceRow;
    // Keeps only source rows from yOffset up to yOffset + pageHeight: with yOffset 150 and a page
    // 1400 high, that is rows 150 to 1549.
    if (p.yOffset <= s && s + 1 <= p.yOffset + t.pageHeight && p.destinationRow < t.pageHeight) {
        // The row is read from the crop's x offset and clipped to the page's width.
        const UINT bytes = std::min(pageBytes, n - 3 * p.xOffset);
        std::memcpy(t.pageImage + p.destinationRow * pageBytes, row + 3 * p.xOffset, bytes);
        ++p.destinationRow;
    }
    ++p.sourceRow;
}

void OfferRow(const PageTarget& t, const BYTE* row, UINT n) {
    // Whole mode also goes through PlaceRow, with zero offsets and `destinationRow` starting at 0.
    if (t.placement->mode == ZoomMode::Cropped)
        CropRow(t, row, n);
    else
        PlaceRow(t, row, n);
}

// Above 100 %, a band that holds no row of the window is skipped as a whole.
bool BandInCrop(const PageTarget& t, UINT extent) {
    ZoomPlacement& p = *t.placement;
    // True when the band's rows [sourceRow, sourceRow + extent) overlap the window [yOffset,
    // yOffset + pageHeight). With sourceRow 0, extent 100 and yOffset 150 there is no overlap, and
    // sourceRow becomes 100.
    if (p.yOffset < p.sourceRow + extent && p.sourceRow < p.yOffset + t.pageHeight) return true;
    // Skipping still advances `sourceRow`, so the later bands stay aligned with the window.
    p.sourceRow += extent;
    return false;
}

// Below 100 the page is placed, at exactly 100 it is whole, and above 100 it is cropped.
ZoomMode ModeOfZoom(LONG zoom) {
    if (zoom < 100) return ZoomMode::Placed;
    return zoom == 100 ? ZoomMode::Whole : ZoomMode::Cropped;
}

}  // namespace

ZoomPlacement ComputeZoomPlacement(UINT pageWidth, UINT pageHeight, UINT surfaceWidth,
                                   UINT surfaceHeight, LONG orientation, LONG zoom) {
    ZoomPlacement p{};
    p.mode = ModeOfZoom(zoom);
    // A landscape job swaps the surface's sides, because its columns become the page's rows.
    p.placedWidth = Portrait(orientation) ? surfaceWidth : surfaceHeight;
    p.placedHeight = Portrait(orientation) ? surfaceHeight : surfaceWidth;
    if (p.mode == ZoomMode::Placed) {
        // When the placed image does not fit, the offsets stay 0 and it is written from the
        // top-left corner, clipped to the page. Example: a page of 1000 x 1400 and an image of 800
        // x 1000 give xOffset 500 - 400 = 100 and yOffset 700 - 500 = 200.
        if (pageWidth >= p.placedWidth && pageHeight >= p.placedHeight) {
            p.xOffset = Half(pageWidth) - Half(p.placedWidth);
            p.yOffset = Half(pageHeight) - Half(p.placedHeight);
            // Writing starts at the first row of the placed image, not at the top of the page.
            p.destinationRow = p.yOffset;
        }
        // Only the placed image is filtered, not the white around it.
        p.filterRegion = {p.placedWidth, p.placedHeight, p.xOffset, p.yOffset};
    } else if (p.mode == ZoomMode::Cropped && p.placedWidth >= pageWidth &&
               p.placedHeight >= pageHeight) {
        // Example: an image of 1200 x 1700 on a page of 1000 x 1400 gives xOffset 100 and yOffset
        // 150, the centre of the image. When the image does not cover the page, the offsets stay
        // 0.
        p.xOffset = Half(p.placedWidth) - Half(pageWidth);
        p.yOffset = Half(p.placedHeight) - Half(pageHeight);
    }
    return p;
}

void CopyBandToPage(const PageTarget& t, const BandPixels& band) {
    // A missing page image, placement or band leaves the page untouched and the placement
    // unchanged.
    if (!t.pageImage || !t.placement || !band.pixels) return;
    const bool portrait = Portrait(t.orientation);
    // A portrait band offers `height` rows, a landscape band `width` columns, so the band's extent
    // in placed-image rows differs by orientation.
    if (t.placement->mode == ZoomMode::Cropped &&
        !BandInCrop(t, portrait ? band.height : band.width))
        return;
    if (portrait) {
        for (UINT y = 0; y < band.height; ++y)
            OfferRow(t, band.pixels + static_cast<size_t>(y) * band.stride, 3 * band.width);
        return;
    }
    // Each landscape column becomes a row of `band.height` pixels: a band 300 wide and 200 high
    // gives 300 rows of 600 bytes each.
    const UINT columnBytes = 3 * band.height;
    // A column that does not fit the buffer skips the whole band without advancing the placement.
    if (!t.columnBuffer || columnBytes > t.columnBufferSize) return;
    // The rightmost column goes first, which turns the band 90 degrees counter-clockwise.
    for (UINT x = band.width; x-- > 0;) {
        const BYTE* source = band.pixels + 3 * x;
        BYTE* out = t.columnBuffer;
        for (UINT y = 0; y < band.height; ++y, source += band.stride, out += 3) {
            out[0] = source[0];
            out[1] = source[1];
            out[2] = source[2];
        }
        OfferRow(t, t.columnBuffer, columnBytes);
    }
}

}  // namespace render
