// Clip regions: the rectangles of a clip object that a drawing call may touch, met with the
// surface and the call's own bounds.
#pragma once

#include <winddi.h>

#include <vector>

namespace winplat::gdi {

inline RECTL Intersect(const RECTL& a, const RECTL& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const RECTL& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Makes a clip object of the engine's describe these rectangles (which must not overlap).
void SetClipRegion(CLIPOBJ* pco, const std::vector<RECTL>& rects);

class ClipList {
  public:
    // The parts of `bounds` inside the surface that the clip object lets through.
    ClipList(const SURFOBJ& dst, const CLIPOBJ* pco, RECTL bounds);

    const std::vector<RECTL>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    RECTL Extent() const { return extent_; }

    // Calls fn(x0, x1) for every piece of row y between x0 and x1 (exclusive) that is inside.
    template <class Fn>
    void Span(LONG y, LONG x0, LONG x1, Fn fn) const {
        if (y < extent_.top || y >= extent_.bottom) return;
        for (const RECTL& r : rects_) {
            if (y < r.top || y >= r.bottom) continue;
            LONG a = std::max(x0, r.left), b = std::min(x1, r.right);
            if (a < b) fn(a, b);
        }
    }

  private:
    std::vector<RECTL> rects_;
    RECTL extent_{0, 0, 0, 0};
};

}  // namespace winplat::gdi
