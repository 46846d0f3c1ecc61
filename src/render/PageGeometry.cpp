/*
 * Derives the zoomed resolutions and the page's size in pixels, all in truncating unsigned
 * arithmetic.
 */
#include "PageGeometry.h"

#include <utility>

namespace render {

UINT ZoomedDpi(DpiKind kind, LONG zoom, UINT base, UINT xbase) {
    if (zoom == 100) return base;
    const UINT z = static_cast<UINT>(zoom);
    // Example: zoom 50 and xbase 600 give 50 * 600 / 100 = 300, then 300 * 1414 / 1000 = 424.
    if (kind == DpiKind::Diagonal) return z * xbase / 100 * 1414 / 1000;
    return z * base / 100;
}

PageGeometry ComputePageGeometry(LONG orientation, SIZEL paperSize, SIZEL micrometres, UINT xdpi) {
    if (orientation != DMORIENT_PORTRAIT) {
        std::swap(paperSize.cx, paperSize.cy);
        std::swap(micrometres.cx, micrometres.cy);
    }
    PageGeometry g{};
    g.paperWidth = paperSize.cx;
    g.paperLength = paperSize.cy;
    // Example: 210000 micrometres at 300 dpi gives 63000000 / 25400 = 2480 pixels.
    g.pageWidth = static_cast<UINT>(micrometres.cx) * xdpi / 25400;
    g.pageHeight = static_cast<UINT>(micrometres.cy) * xdpi / 25400;
    return g;
}

}  // namespace render
