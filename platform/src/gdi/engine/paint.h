// Filling pixel runs with a brush under a binary mix, and the scan conversion of polygons.
#pragma once

#include <winddi.h>

#include <functional>
#include <vector>

#include "brushes.h"
#include "clip.h"
#include "paths.h"

namespace winplat::gdi {

// A brush with its mix, ready to paint runs of a destination through its clip.
class Painter {
  public:
    // False (last error ERROR_INVALID_PARAMETER) for an unusable surface, brush or mix.
    bool Init(SURFOBJ* dst, const BRUSHOBJ* pbo, const POINTL* brushOrg, MIX mix);
    // Paints row y from x0 to x1 (exclusive), through `clip`.
    void Run(const ClipList& clip, LONG y, LONG x0, LONG x1) const;
    void Pixel(const ClipList& clip, LONG x, LONG y) const { Run(clip, y, x, x + 1); }

  private:
    SURFOBJ* dst_ = nullptr;
    BrushSource brush_;
    BYTE rop_ = 0;
    // A solid brush under a mix that ignores the destination paints one colour everywhere.
    bool uniform_ = false;
    uint32_t color_ = 0;
};

// Calls fn(y, x0, x1) for the runs of pixels whose centres lie inside the figures (each one
// closed), under the alternate or the winding rule, within `limit`.
void ScanPolygons(const std::vector<FlatFigure>& figures, bool winding, RECTL limit,
                  const std::function<void(LONG, LONG, LONG)>& fn);

// The smallest rectangle of whole pixels around the figures.
RECTL Bounds(const std::vector<FlatFigure>& figures);

}  // namespace winplat::gdi
