/*
 * Estimates and lays out the page's bands. EstimateBandCount picks a count whose 24-bit rows stay
 * within 16 MiB a band. InitBandPlan records that count with a band order chosen by orientation.
 * LayoutBands turns a requested count into band rectangles, all sharing one bitmap size.
 */
#include "BandPlan.h"

namespace render {
namespace {

UINT CeilDiv(UINT a, UINT b) {
    return (a + b - 1) / b;
}
UINT RoundUp4(UINT n) {
    return (n + 3) / 4 * 4;
}

}  // namespace

LONG EstimateBandCount(UINT width, UINT height) {
    const UINT rowBytes = 4 * ((3 * width + 3) / 4);
    // Rounds the page's bytes up to whole 16 MiB units: a 4960 x 7016 page has 14880-byte rows and
    // 104398080 bytes, so 7 bands.
    const UINT estimate = (rowBytes * height + 16777215u) >> 24;
    if (estimate < 1) return 1;
    if (estimate > static_cast<UINT>(kMaxBands)) return kMaxBands;
    return static_cast<LONG>(estimate);
}

BandPlan InitBandPlan(UINT pageWidth, UINT pageHeight, LONG orientation) {
    BandPlan plan{};
    plan.estimate = EstimateBandCount(pageWidth, pageHeight);
    plan.maxBands = kMaxBands;
    plan.byteAlignment = 4;
    plan.heightGranularity = 1;
    plan.bandOrder = orientation == DMORIENT_PORTRAIT ? kBandOrderPortrait : kBandOrderLandscape;
    plan.alignedWidth = TRUE;
    return plan;
}

BOOL LayoutBands(const BandPlan& plan, LONG n, UINT width, UINT height, BandLayout* layout) {
    if (n < 1 || width == 0 || height == 0) return FALSE;
    const UINT count = static_cast<UINT>(n);
    BandLayout out{};
    UINT used = 0;
    if (plan.bandOrder == kBandOrderPortrait) {
        const UINT bandHeight = CeilDiv(height, count);
        const UINT rowBytes = RoundUp4(3 * width);
        // The count used can fall below n: a height of 10 asked in 6 bands gives 2-row bands, so
        // only 5 are laid out.
        used = CeilDiv(height, bandHeight);
        if (used > static_cast<UINT>(kMaxBands)) return FALSE;
        out.rowBytes = static_cast<LONG>(rowBytes);
        out.allocWidth = static_cast<LONG>(rowBytes / 3);
        out.allocHeight = static_cast<LONG>(bandHeight);
        for (UINT i = 0; i < used; ++i) {
            BandRecord& b = out.bands[i];
            b.originX = 0;
            b.originY = static_cast<LONG>(i * bandHeight);
            b.width = static_cast<LONG>(width);
            b.height = static_cast<LONG>(i + 1 < used ? bandHeight : height - i * bandHeight);
        }
    } else {
        // Each strip's row bytes are rounded up to a multiple of 4, and its width is those bytes
        // over 3: width 10 asked in 3 strips gives 12 bytes, strips 4 wide, 3 strips.
        const UINT rowBytes = RoundUp4(CeilDiv(3 * width, count));
        const UINT stripWidth = rowBytes / 3;
        used = CeilDiv(width, stripWidth);
        if (used > static_cast<UINT>(kMaxBands)) return FALSE;
        out.rowBytes = static_cast<LONG>(rowBytes);
        out.allocWidth = static_cast<LONG>(stripWidth);
        out.allocHeight = static_cast<LONG>(height);
        for (UINT k = 0; k < used; ++k) {
            BandRecord& b = out.bands[k];
            // The first strip is the rightmost and takes the leftover width: with width 10 and
            // strips of 4, origins are 8, 4, 0, and the first is 2 wide.
            b.originX = static_cast<LONG>((used - 1 - k) * stripWidth);
            b.originY = 0;
            b.width = static_cast<LONG>(k == 0 ? width - (used - 1) * stripWidth : stripWidth);
            b.height = static_cast<LONG>(height);
        }
    }
    out.count = static_cast<LONG>(used);
    out.bandRect = {0, 0, out.rowBytes / 3, out.allocHeight};
    for (UINT i = 0; i < used; ++i) {
        out.bands[i].allocWidth = out.allocWidth;
        out.bands[i].allocHeight = out.allocHeight;
        out.bands[i].rowBytes = out.rowBytes;
        out.bands[i].active = 1;
    }
    *layout = out;
    return TRUE;
}

}  // namespace render
