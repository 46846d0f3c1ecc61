// Turning page columns into printer lines: line k is column `first + k` of the page read from
// the bottom row up. This is the heaviest pixel work of a card on the papers fed along their
// short edge, so it runs on tiles of eight rows whose pixels go out in 24-byte words instead of
// byte by byte, four or eight columns at once in 16- or 32-byte registers where the processor
// has SSSE3 or AVX2.
#pragma once

#include <windows.h>

namespace render {

// The W x H page (three bytes a pixel, rows back to back) and the lines to fill: `lines` lines of
// 3 * H bytes each, back to back from `out`, for columns `first` to `first + lines - 1`.
struct ColumnTurn {
    const BYTE* page;
    UINT width;
    UINT height;
    UINT first;
    UINT lines;
    BYTE* out;
};

void TurnColumns(const ColumnTurn& turn);

}  // namespace render
