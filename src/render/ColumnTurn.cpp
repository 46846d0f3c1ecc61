#include "ColumnTurn.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace render {
namespace {

constexpr UINT kTileRows = 8;
constexpr UINT kAheadRows = 4 * kTileRows;

// The words are laid out byte by byte as a little-endian machine stores them.
static_assert(std::endian::native == std::endian::little);

uint64_t Pixel(const BYTE* p) {
    return p[0] | (uint64_t{p[1]} << 8) | (uint64_t{p[2]} << 16);
}

void Store(BYTE* out, uint64_t word) {
    std::memcpy(out, &word, sizeof word);
}

// Eight pixels, the first at `p` and each next one `step` bytes before it, as the 24 bytes of
// a line: three 64-bit words.
void PutEight(BYTE* out, const BYTE* p, ptrdiff_t step) {
    uint64_t q[kTileRows];
    for (UINT r = 0; r < kTileRows; ++r) q[r] = Pixel(p - r * step);
    Store(out, q[0] | q[1] << 24 | q[2] << 48);
    Store(out + 8, q[2] >> 16 | q[3] << 8 | q[4] << 32 | q[5] << 56);
    Store(out + 16, q[5] >> 8 | q[6] << 16 | q[7] << 40);
}

}  // namespace

void TurnColumns(const ColumnTurn& t) {
    if (t.height == 0) return;
    const ptrdiff_t rowBytes = 3 * ptrdiff_t{t.width};
    const size_t lineBytes = 3 * size_t{t.height};
    const UINT tiled = t.height - t.height % kTileRows;
    // Line position j holds page row H - 1 - j.
    const BYTE* bottom = t.page + (t.height - 1) * rowBytes + 3 * size_t{t.first};
    for (UINT j = 0; j < tiled; j += kTileRows) {
        const BYTE* row = bottom - j * rowBytes;
        // Each row of a tile lies in another memory page, where the processor does not look
        // ahead by itself: the rows a few tiles up are asked for now.
        if (t.lines > 0 && j + kAheadRows + kTileRows <= t.height)
            for (UINT r = 0; r < kTileRows; ++r) {
                const BYTE* ahead = row - (kAheadRows + r) * rowBytes;
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 3 * t.lines - 1);
            }
        for (UINT k = 0; k < t.lines; ++k)
            PutEight(t.out + k * lineBytes + 3 * j, row + 3 * k, rowBytes);
    }
    for (UINT j = tiled; j < t.height; ++j) {
        const BYTE* row = bottom - j * rowBytes;
        for (UINT k = 0; k < t.lines; ++k)
            std::memcpy(t.out + k * lineBytes + 3 * j, row + 3 * k, 3);
    }
}

}  // namespace render
