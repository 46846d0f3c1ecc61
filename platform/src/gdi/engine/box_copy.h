// A stretched plain copy of a 24-bit picture whose destination cells all take the same total
// weight of source cells along each axis, as they do wherever the source rectangle lies inside
// its bitmap: every pixel is its cells' weighted average, rounded as the engine rounds it, with
// integer sums of 32 bits and the division by the common total made a multiplication. This is
// the road of a picture scaled onto a page.
#pragma once

#include <winddi.h>

#include <utility>

#include "clip.h"
#include "source.h"
#include "taps.h"

namespace winplat::gdi {

// Draws the clip's pixels of `dst` from the 24-bit `src` (not `dst` itself) through the column
// and row taps (listed from the clip's extent); `across` are the source columns that the column
// taps name. False, with nothing drawn, when a list is empty, the lists' totals differ or their
// product is too large for 32-bit sums.
bool BoxCopy(const SURFOBJ& dst, const SURFOBJ& src, ChannelOrder order, const ClipList& clip,
             const TapLists& columns, const TapLists& rows, std::pair<LONG, LONG> across);

}  // namespace winplat::gdi
