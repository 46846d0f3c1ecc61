// The page at the zoomed resolution: zoomed dots per inch and the size of the surface that GDI
// draws on.
#pragma once

#include <windows.h>

namespace render {

enum class DpiKind { X, Y, Diagonal };

// The resolution at `zoom` percent: `base` itself at 100; the diagonal kind scales the unzoomed
// x resolution `xbase` and multiplies by 1.414; the other kinds scale `base`. Unsigned 32-bit
// arithmetic, each division truncating.
UINT ZoomedDpi(DpiKind kind, LONG zoom, UINT base, UINT xbase);

// The page in the job's orientation (a landscape job swaps width and length).
struct PageGeometry {
    LONG paperWidth;   // 0.1 mm
    LONG paperLength;  // 0.1 mm
    UINT pageWidth;    // pixels at the zoomed resolution
    UINT pageHeight;
    LONG physicalOffsetX;
    LONG physicalOffsetY;
};

// `paperSize` is the paper's width and length in 0.1 mm, `micrometres` the same in micrometres;
// the zoomed x resolution serves both axes.
PageGeometry ComputePageGeometry(LONG orientation, SIZEL paperSize, SIZEL micrometres, UINT xdpi);

}  // namespace render
