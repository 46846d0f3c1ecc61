// The source cells under each destination cell of a stretch, along one axis: the cell's index
// and its weight (its overlap with the destination cell, or 1 for the cell under the centre).
#pragma once

#include <winddi.h>

#include <cstdint>
#include <vector>

namespace winplat::gdi {

struct Tap {
    LONG index;
    int64_t weight;
};

// One list of taps per destination cell.
using TapLists = std::vector<std::vector<Tap>>;

}  // namespace winplat::gdi
