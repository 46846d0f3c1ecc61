#include "ColumnTurn.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Each row of a tile lies in another memory page, where the processor does not look ahead by
// itself: the rows of `lines` pixels a few tiles above the tile at line position j are asked
// for now, with the 4 bytes after them that a 16-byte read of the last four pixels reaches.
void AskAhead(const BYTE* row, ptrdiff_t rowBytes, UINT lines, UINT j, UINT height) {
    if (lines == 0 || j + kAheadRows + kTileRows > height) return;
    for (UINT r = 0; r < kTileRows; ++r) {
        const BYTE* ahead = row - (kAheadRows + r) * rowBytes;
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 3 * lines + 3);
    }
}

// A turn's tiled rows: the line positions below `tiled` in tiles of eight rows, `bottom` the
// page's bottom row at the first column.
struct Tiles {
    const ColumnTurn& turn;
    UINT tiled;
    ptrdiff_t rowBytes;
    size_t lineBytes;
    const BYTE* bottom;
    UINT eights = 0, fours = 0;  // the lines taken eight and four columns at a time
};

// The lines from `from` on taken `size` columns at a time, as far as the 16 bytes read for the
// last four pixels of a group stay within their row: the end of the last group.
UINT GroupsEnd(const ColumnTurn& t, UINT from, UINT size) {
    UINT end = from;
    while (end + size <= t.lines && t.first + end + size + 2 <= t.width) end += size;
    return end;
}

void TurnTiles(const Tiles& g) {
    for (UINT j = 0; j < g.tiled; j += kTileRows) {
        const BYTE* row = g.bottom - j * g.rowBytes;
        AskAhead(row, g.rowBytes, g.turn.lines, j, g.turn.height);
        for (UINT k = 0; k < g.turn.lines; ++k)
            PutEight(g.turn.out + k * g.lineBytes + 3 * j, row + 3 * k, g.rowBytes);
    }
}

#if defined(__x86_64__)
#define XV20P_SSSE3 __attribute__((target("ssse3")))

// Four pixels of a row as four 32-bit lanes; the 16 bytes read reach 4 bytes beyond them.
XV20P_SSSE3 __m128i Spread(const BYTE* p) {
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lanes);
}

// Four pixels in 32-bit lanes as the first 12 bytes, the rest 0.
XV20P_SSSE3 __m128i Pack(__m128i v) {
    const __m128i bytes = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm_shuffle_epi8(v, bytes);
}

// Rows of four lanes turned into columns.
XV20P_SSSE3 void Transpose(__m128i* v) {
    const __m128i ab0 = _mm_unpacklo_epi32(v[0], v[1]), cd0 = _mm_unpacklo_epi32(v[2], v[3]);
    const __m128i ab2 = _mm_unpackhi_epi32(v[0], v[1]), cd2 = _mm_unpackhi_epi32(v[2], v[3]);
    v[0] = _mm_unpacklo_epi64(ab0, cd0);
    v[1] = _mm_unpackhi_epi64(ab0, cd0);
    v[2] = _mm_unpacklo_epi64(ab2, cd2);
    v[3] = _mm_unpackhi_epi64(ab2, cd2);
}

// A tile of eight rows and four columns, the rows from `p` upwards `step` bytes apart: the 24
// bytes of each of four lines, `lineBytes` apart from `out`.
XV20P_SSSE3 void PutFourByEight(BYTE* out, size_t lineBytes, const BYTE* p, ptrdiff_t step) {
    __m128i v[kTileRows];
    for (UINT r = 0; r < kTileRows; ++r) v[r] = Spread(p - r * step);
    Transpose(v);
    Transpose(v + 4);
    for (UINT q = 0; q < 4; ++q, out += lineBytes) {
        const __m128i low = Pack(v[q]), high = Pack(v[4 + q]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(low, _mm_slli_si128(high, 12)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm_srli_si128(high, 4));
    }
}

#define XV20P_AVX2 __attribute__((target("avx2")))

// The same tile for eight columns where the processor has AVX2: the first four columns in the
// low half of each 32-byte register, the next four in the high half.
XV20P_AVX2 void PutEightByEight(BYTE* out, size_t lineBytes, const BYTE* p, ptrdiff_t step) {
    const __m256i lanes = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                           1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i bytes = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    __m256i v[kTileRows];
    for (UINT r = 0; r < kTileRows; ++r) {
        const BYTE* row = p - r * step;
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 12));
        v[r] = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(left), right, 1),
                                   lanes);
    }
    for (UINT h = 0; h < kTileRows; h += 4) {
        const __m256i ab0 = _mm256_unpacklo_epi32(v[h], v[h + 1]);
        const __m256i cd0 = _mm256_unpacklo_epi32(v[h + 2], v[h + 3]);
        const __m256i ab2 = _mm256_unpackhi_epi32(v[h], v[h + 1]);
        const __m256i cd2 = _mm256_unpackhi_epi32(v[h + 2], v[h + 3]);
        v[h] = _mm256_unpacklo_epi64(ab0, cd0);
        v[h + 1] = _mm256_unpackhi_epi64(ab0, cd0);
        v[h + 2] = _mm256_unpacklo_epi64(ab2, cd2);
        v[h + 3] = _mm256_unpackhi_epi64(ab2, cd2);
    }
    for (UINT q = 0; q < 4; ++q) {
        const __m256i low = _mm256_shuffle_epi8(v[q], bytes);
        const __m256i high = _mm256_shuffle_epi8(v[4 + q], bytes);
        const __m256i head = _mm256_or_si256(low, _mm256_slli_si256(high, 12));
        const __m256i tail = _mm256_srli_si256(high, 4);
        BYTE* left = out + q * lineBytes;
        BYTE* right = out + (q + 4) * lineBytes;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left), _mm256_castsi256_si128(head));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(left + 16), _mm256_castsi256_si128(tail));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(right), _mm256_extracti128_si256(head, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(right + 16), _mm256_extracti128_si256(tail, 1));
    }
}

// The tiled rows in one pass, each tile eight columns at a time for the first `eights` lines,
// then four at a time up to `fours`, then pixel by pixel, so that each row's pixels are read
// while they are at hand.
XV20P_AVX2 void TurnTilesWithAvx2(const Tiles& g) {
    for (UINT j = 0; j < g.tiled; j += kTileRows) {
        const BYTE* row = g.bottom - j * g.rowBytes;
        AskAhead(row, g.rowBytes, g.turn.lines, j, g.turn.height);
        BYTE* out = g.turn.out + 3 * j;
        UINT k = 0;
        for (; k < g.eights; k += 8)
            PutEightByEight(out + k * g.lineBytes, g.lineBytes, row + 3 * k, g.rowBytes);
        for (; k < g.fours; k += 4)
            PutFourByEight(out + k * g.lineBytes, g.lineBytes, row + 3 * k, g.rowBytes);
        for (; k < g.turn.lines; ++k) PutEight(out + k * g.lineBytes, row + 3 * k, g.rowBytes);
    }
}

XV20P_SSSE3 void TurnTilesWithSsse3(const Tiles& g) {
    for (UINT j = 0; j < g.tiled; j += kTileRows) {
        const BYTE* row = g.bottom - j * g.rowBytes;
        AskAhead(row, g.rowBytes, g.turn.lines, j, g.turn.height);
        BYTE* out = g.turn.out + 3 * j;
        UINT k = 0;
        for (; k < g.fours; k += 4)
            PutFourByEight(out + k * g.lineBytes, g.lineBytes, row + 3 * k, g.rowBytes);
        for (; k < g.turn.lines; ++k) PutEight(out + k * g.lineBytes, row + 3 * k, g.rowBytes);
    }
}
#endif

}  // namespace

void TurnColumns(const ColumnTurn& t) {
    if (t.height == 0) return;
    const ptrdiff_t rowBytes = 3 * ptrdiff_t{t.width};
    const size_t lineBytes = 3 * size_t{t.height};
    // Line position j holds page row H - 1 - j.
    const BYTE* bottom = t.page + (t.height - 1) * rowBytes + 3 * size_t{t.first};
    Tiles tiles{t, t.height - t.height % kTileRows, rowBytes, lineBytes, bottom};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        tiles.eights = GroupsEnd(t, 0, 8);
        tiles.fours = GroupsEnd(t, tiles.eights, 4);
        TurnTilesWithAvx2(tiles);
    } else if (__builtin_cpu_supports("ssse3")) {
        tiles.fours = GroupsEnd(t, 0, 4);
        TurnTilesWithSsse3(tiles);
    } else {
        TurnTiles(tiles);
    }
#else
    TurnTiles(tiles);
#endif
    for (UINT j = tiles.tiled; j < t.height; ++j) {
        const BYTE* row = bottom - j * rowBytes;
        for (UINT k = 0; k < t.lines; ++k)
            std::memcpy(t.out + k * lineBytes + 3 * j, row + 3 * k, 3);
    }
}

}  // namespace render
