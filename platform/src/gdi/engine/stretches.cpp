// Stretching transfers. HALFTONE averages the source area under each destination pixel (a box
// filter, an exact copy at 1:1); the other modes take the source pixel under each destination
// pixel's centre. A destination or source rectangle given right to left or bottom to top
// mirrors the image. The colour adjustment is not applied.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "box_copy.h"
#include "brushes.h"
#include "clip.h"
#include "pixels.h"
#include "rop.h"
#include "source.h"
#include "taps.h"

using namespace winplat::gdi;

namespace {

// Rectangles wider or higher than this are refused, so that no product below overflows.
constexpr int64_t kLargest = int64_t{1} << 28;

// For destination cells `first` to `last` (exclusive) of `d` cells covering `s` source cells
// from `start`: the source cells and their overlaps (halftone), or the one cell under the centre.
// Only cells from `lo` to `hi` (exclusive, the source bitmap) are listed.
std::vector<std::vector<Tap>> Taps(LONG start, LONG s, LONG d, bool flip, bool average, LONG first,
                                   LONG last, LONG lo, LONG hi) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(last - first));
    for (LONG i = first; i < last; ++i) {
        int64_t j = flip ? d - 1 - i : i;
        auto& list = taps[static_cast<size_t>(i - first)];
        if (!average) {
            int64_t cell = start + ((2 * j + 1) * s) / (2 * int64_t{d});
            if (cell >= lo && cell < hi) list.push_back({static_cast<LONG>(cell), 1});
            continue;
        }
        int64_t from = j * s, to = (j + 1) * s;  // in units of 1/d source cell
        int64_t k0 = std::max(from / d, int64_t{lo} - start);
        int64_t k1 = std::min((to + d - 1) / d, int64_t{hi} - start);
        for (int64_t k = k0; k < k1; ++k) {
            int64_t overlap = std::min(to, (k + 1) * d) - std::max(from, k * d);
            if (overlap > 0) list.push_back({static_cast<LONG>(start + k), overlap});
        }
    }
    return taps;
}

// A plain copy at the source's own size, which every mode draws as the source pixels (what a
// picture printed at its own size asks for): no taps and no weights.
void CopyOneToOne(const SURFOBJ& dst, const SourceBlock& source, const ClipList& clip,
                  const RECTL& d, const RECTL& s) {
    const LONG dx = s.left - d.left, dy = s.top - d.top;
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y) {
            BYTE* out = Row(dst, y) + 3 * static_cast<ptrdiff_t>(r.left);
            for (LONG x = r.left; x < r.right; ++x, out += 3)
                if (source.Contains(x + dx, y + dy)) Put24(out, source.At(x + dx, y + dy));
        }
}

// The same copy of a 24-bit picture from another surface, row by row straight from the source.
void CopyPictureRows(const SURFOBJ& dst, const SURFOBJ& src, ChannelOrder order,
                     const ClipList& clip, const RECTL& d, const RECTL& s) {
    const int64_t dx = int64_t{s.left} - d.left, dy = int64_t{s.top} - d.top;
    for (const RECTL& r : clip.Rects())
        for (LONG y = r.top; y < r.bottom; ++y) {
            int64_t sy = y + dy;
            if (sy < 0 || sy >= src.sizlBitmap.cy) continue;  // outside the source bitmap
            int64_t from = std::max<int64_t>(r.left, -dx);
            int64_t to = std::min<int64_t>(r.right, src.sizlBitmap.cx - dx);
            if (from >= to) continue;
            BYTE* out = Row(dst, y) + 3 * from;
            const BYTE* in = Row(src, static_cast<LONG>(sy)) + 3 * (from + dx);
            if (order == ChannelOrder::Keep)
                std::memmove(out, in, 3 * static_cast<size_t>(to - from));
            else
                CopySwappedRow(out, in, static_cast<size_t>(to - from));
        }
}

bool Normalise(RECTL& r) {
    bool flipped = false;
    if (r.left > r.right) std::swap(r.left, r.right), flipped = !flipped;
    return flipped;
}

bool NormaliseY(RECTL& r) {
    bool flipped = false;
    if (r.top > r.bottom) std::swap(r.top, r.bottom), flipped = !flipped;
    return flipped;
}

// The destination and source rectangles ordered left to right and top to bottom, whether the
// image is mirrored along each axis, and the rectangles' sizes.
struct Geometry {
    RECTL d, s;
    bool flipX, flipY;
    LONG dw, dh, sw, sh;
};

// False when a rectangle is wider or higher than kLargest.
bool Measure(const RECTL& dest, const RECTL& src, Geometry* g) {
    g->d = dest;
    g->s = src;
    g->flipX = Normalise(g->d) != Normalise(g->s);
    g->flipY = NormaliseY(g->d) != NormaliseY(g->s);
    int64_t extents[4] = {int64_t{g->d.right} - g->d.left, int64_t{g->d.bottom} - g->d.top,
                          int64_t{g->s.right} - g->s.left, int64_t{g->s.bottom} - g->s.top};
    for (int64_t extent : extents)
        if (extent > kLargest) return false;
    g->dw = static_cast<LONG>(extents[0]);
    g->dh = static_cast<LONG>(extents[1]);
    g->sw = static_cast<LONG>(extents[2]);
    g->sh = static_cast<LONG>(extents[3]);
    return true;
}

// The raster operations of a stretch: `fore` where the mask's bit is set (everywhere without a
// mask) and `back` where it is clear or outside the mask, with the brush they may read.
struct Operations {
    BYTE fore = 0, back = 0;
    BrushSource brush;
    const SURFOBJ* mask = nullptr;
    POINTL maskOrigin{0, 0};  // the mask pixel of the source rectangle's top-left cell
};

// The operation for a destination pixel whose first source cell lies (dx, dy) from the source
// rectangle's top-left cell.
BYTE OperationAt(const Operations& ops, int64_t dx, int64_t dy) {
    if (!ops.mask) return ops.fore;
    int64_t mx = ops.maskOrigin.x + dx, my = ops.maskOrigin.y + dy;
    bool inside =
        mx >= 0 && my >= 0 && mx < ops.mask->sizlBitmap.cx && my < ops.mask->sizlBitmap.cy;
    return inside && ReadPixel(*ops.mask, static_cast<LONG>(mx), static_cast<LONG>(my)) ? ops.fore
                                                                                        : ops.back;
}

// The colours of the source cells under a destination pixel, weighted by their overlaps and
// rounded; nothing when no cell lies in the source bitmap.
std::optional<uint32_t> Average(const SourceBlock& source, const std::vector<Tap>& rowTaps,
                                const std::vector<Tap>& colTaps) {
    int64_t sum[3] = {0, 0, 0}, total = 0;
    for (const Tap& ty : rowTaps)
        for (const Tap& tx : colTaps) {
            uint32_t c = source.At(tx.index, ty.index);
            int64_t w = tx.weight * ty.weight;
            sum[0] += w * (c & 0xFF);
            sum[1] += w * ((c >> 8) & 0xFF);
            sum[2] += w * ((c >> 16) & 0xFF);
            total += w;
        }
    if (total == 0) return std::nullopt;
    uint32_t color = 0;
    for (int k = 0; k < 3; ++k)
        color |= static_cast<uint32_t>((sum[k] + total / 2) / total) << (8 * k);
    return color;
}

// Draws every pixel of the clip from the source cells that the column and row taps (listed
// from the clip's extent) give it, under the operation its mask bit chooses; `s` is the source
// rectangle.
void Resample(const SURFOBJ& dst, const SourceBlock& source, const ClipList& clip,
              const std::vector<std::vector<Tap>>& columns,
              const std::vector<std::vector<Tap>>& rows, const RECTL& s, const Operations& ops) {
    const RECTL e = clip.Extent();
    for (const RECTL& r : clip.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            const auto& rowTaps = rows[static_cast<size_t>(y - e.top)];
            BYTE* out = Row(dst, y) + 3 * static_cast<ptrdiff_t>(r.left);
            for (LONG x = r.left; x < r.right; ++x, out += 3) {
                const auto& colTaps = columns[static_cast<size_t>(x - e.left)];
                std::optional<uint32_t> color = Average(source, rowTaps, colTaps);
                if (!color) continue;  // outside the source bitmap
                BYTE rop = OperationAt(ops, int64_t{colTaps.front().index} - s.left,
                                       int64_t{rowTaps.front().index} - s.top);
                Put24(out, Rop3(rop, ops.brush.At(x, y), *color, Get24(out)));
            }
        }
    }
}

int64_t WeightOf(const std::vector<Tap>& taps) {
    int64_t total = 0;
    for (const Tap& t : taps) total += t.weight;
    return total;
}

// The source cells that any of the lists name: [first, last) along their axis, empty when none.
std::pair<LONG, LONG> CellsNamed(const TapLists& lists) {
    LONG first = INT32_MAX, last = INT32_MIN;
    for (const auto& list : lists)
        if (!list.empty()) {
            first = std::min(first, list.front().index);
            last = std::max(last, list.back().index + 1);
        }
    return {first, last};
}

// Totals below this keep every sum below 2^52, where a double is exact and the estimate below is
// off by less than one.
constexpr int64_t kEstimatedTotals = int64_t{1} << 44;

// (sum + total / 2) / total rounded down: estimated with `inverse` (about 1 / total) and put
// right by one either way, or divided outright for a total too large for the estimate.
uint32_t RoundedShare(int64_t sum, int64_t total, double inverse) {
    const int64_t n = sum + total / 2;
    if (total >= kEstimatedTotals) return static_cast<uint32_t>(n / total);
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    const int64_t rest = n - q * total;
    if (rest < 0)
        --q;
    else if (rest >= total)
        ++q;
    return static_cast<uint32_t>(q);
}

// The colour of three channel sums over `total`, each share rounded as RoundedShare rounds it.
uint32_t SharedColor(const int64_t* sum, int64_t total, double inverse) {
    return RoundedShare(sum[0], total, inverse) | RoundedShare(sum[1], total, inverse) << 8 |
           RoundedShare(sum[2], total, inverse) << 16;
}

bool SameTaps(const std::vector<Tap>& a, const std::vector<Tap>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Tap& p, const Tap& q) {
        return p.index == q.index && p.weight == q.weight;
    });
}

// The row of sums of source cells [first, last) under the row's taps, channel by channel.
void SumDown(const SourceBlock& source, const std::vector<Tap>& rowTaps, LONG first, LONG last,
             int64_t* sums) {
    const size_t n = static_cast<size_t>(last - first);
    std::fill(sums, sums + 3 * n, 0);
    for (const Tap& ty : rowTaps) {
        const uint32_t* cells = source.Cells(first, ty.index);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t c = cells[i];
            sums[3 * i] += ty.weight * (c & 0xFF);
            sums[3 * i + 1] += ty.weight * ((c >> 8) & 0xFF);
            sums[3 * i + 2] += ty.weight * ((c >> 16) & 0xFF);
        }
    }
}

// What a plain copy needs of each destination column: its taps' total weight and its inverse,
// and the source cell (counted from the first cell named) of a column with a single tap, or -1.
struct ColumnPlan {
    std::vector<int64_t> weight;
    std::vector<double> inverse;
    std::vector<LONG> single;

    ColumnPlan(const TapLists& columns, LONG first)
        : weight(columns.size()), inverse(columns.size()), single(columns.size(), -1) {
        for (size_t i = 0; i < columns.size(); ++i) {
            weight[i] = WeightOf(columns[i]);
            inverse[i] = weight[i] ? 1.0 / static_cast<double>(weight[i]) : 0.0;
            if (columns[i].size() == 1) single[i] = columns[i].front().index - first;
        }
    }
};

// A share rounded as RoundedShare does depends only on the ratio of sum to total, so a weight
// common to every tap of a pixel cancels out: a pixel with one tap along an axis is averaged
// along the other axis alone, and a pixel with one tap along both is its source cell's colour.

// Columns `from` to `to` (counted from the clip's left edge) of a destination row whose row
// has a single tap: `cells` is that source row from the first cell named.
void DrawFromOneRow(BYTE* out, const uint32_t* cells, const TapLists& columns,
                    const ColumnPlan& plan, LONG first, size_t from, size_t to) {
    for (size_t column = from; column < to; ++column, out += 3) {
        if (plan.single[column] >= 0) {
            Put24(out, cells[plan.single[column]]);
            continue;
        }
        const int64_t total = plan.weight[column];
        if (total == 0) continue;  // outside the source bitmap
        int64_t sum[3] = {0, 0, 0};
        for (const Tap& tx : columns[column]) {
            const uint32_t c = cells[tx.index - first];
            sum[0] += tx.weight * (c & 0xFF);
            sum[1] += tx.weight * ((c >> 8) & 0xFF);
            sum[2] += tx.weight * ((c >> 16) & 0xFF);
        }
        Put24(out, SharedColor(sum, total, plan.inverse[column]));
    }
}

// The same columns of a row with several taps, from the row's `sums` of every cell named.
void DrawFromSums(BYTE* out, const int64_t* sums, int64_t rowWeight, const TapLists& columns,
                  const ColumnPlan& plan, LONG first, size_t from, size_t to) {
    const double rowInverse = 1.0 / static_cast<double>(rowWeight);
    for (size_t column = from; column < to; ++column, out += 3) {
        if (plan.single[column] >= 0) {
            const int64_t* cell = &sums[3 * static_cast<size_t>(plan.single[column])];
            Put24(out, SharedColor(cell, rowWeight, rowInverse));
            continue;
        }
        const int64_t total = plan.weight[column] * rowWeight;
        if (total == 0) continue;  // outside the source bitmap
        int64_t sum[3] = {0, 0, 0};
        for (const Tap& tx : columns[column]) {
            const int64_t* cell = &sums[3 * static_cast<size_t>(tx.index - first)];
            for (int k = 0; k < 3; ++k) sum[k] += tx.weight * cell[k];
        }
        Put24(out, SharedColor(sum, total, plan.inverse[column] * rowInverse));
    }
}

// A stretched plain copy: every pixel gets Average's colour, its sums taken in two passes, down
// the row's taps into one row of sums and then across each column's taps: the same integers,
// since every weight is a column's overlap times a row's. An axis along which the pixel has a
// single tap is left out, its weight cancelling. A destination row whose taps equal the row's
// above reuses its sums, and its pixels too when every column of it is drawn.
void ResampleCopy(const SURFOBJ& dst, const SourceBlock& source, const ClipList& clip,
                  const TapLists& columns, const TapLists& rows, std::pair<LONG, LONG> cells) {
    const RECTL e = clip.Extent();
    const auto [first, last] = cells;
    const ColumnPlan plan(columns, first);
    std::vector<int64_t> sums(3 * static_cast<size_t>(last - first));
    const std::vector<Tap>* summed = nullptr;
    for (const RECTL& r : clip.Rects()) {
        const size_t from = static_cast<size_t>(r.left - e.left);
        const size_t to = static_cast<size_t>(r.right - e.left);
        const bool everyColumn = std::all_of(plan.weight.begin() + from, plan.weight.begin() + to,
                                             [](int64_t w) { return w > 0; });
        const std::vector<Tap>* above = nullptr;  // the taps of row y - 1 when it was drawn
        for (LONG y = r.top; y < r.bottom; ++y) {
            const auto& rowTaps = rows[static_cast<size_t>(y - e.top)];
            if (rowTaps.empty()) {
                above = nullptr;
                continue;
            }
            BYTE* out = Row(dst, y) + 3 * static_cast<ptrdiff_t>(r.left);
            if (everyColumn && above && SameTaps(*above, rowTaps)) {
                std::memcpy(out, Row(dst, y - 1) + 3 * static_cast<ptrdiff_t>(r.left),
                            3 * static_cast<size_t>(r.right - r.left));
                continue;
            }
            above = &rowTaps;
            if (rowTaps.size() == 1) {
                DrawFromOneRow(out, source.Cells(first, rowTaps.front().index), columns, plan,
                               first, from, to);
                continue;
            }
            if (!summed || !SameTaps(*summed, rowTaps)) {
                SumDown(source, rowTaps, first, last, sums.data());
                summed = &rowTaps;
            }
            DrawFromSums(out, sums.data(), WeightOf(rowTaps), columns, plan, first, from, to);
        }
    }
}

BOOL Refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL Stretch(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
             RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo,
             POINTL* pptlBrush, DWORD rop4) {
    if (!IsDrawable(dst) || !IsReadable(src) || !prclDest || !prclSrc || iMode < BLACKONWHITE ||
        iMode > HALFTONE || (mask && (!IsMask(mask) || !pptlMask)))
        return Refuse();
    Operations ops;
    ops.fore = static_cast<BYTE>(rop4);
    ops.back = mask ? static_cast<BYTE>(rop4 >> 8) : ops.fore;
    ops.mask = mask;
    if (mask) ops.maskOrigin = *pptlMask;
    if ((UsesPattern(ops.fore) || UsesPattern(ops.back)) && !ops.brush.Load(pbo, pptlBrush))
        return Refuse();
    Geometry g;
    if (!Measure(*prclDest, *prclSrc, &g)) return Refuse();
    if (g.dw == 0 || g.dh == 0 || g.sw == 0 || g.sh == 0) return TRUE;
    const RECTL &d = g.d, &s = g.s;
    ClipList clip(*dst, pco, d);
    if (clip.Empty()) return TRUE;

    const bool plainCopy =
        g.dw == g.sw && g.dh == g.sh && !g.flipX && !g.flipY && !mask && ops.fore == 0xCC;
    const ChannelOrder order = OrderOf(pxlo);
    if (plainCopy && src != dst && src->iBitmapFormat == BMF_24BPP &&
        order != ChannelOrder::Other) {
        CopyPictureRows(*dst, *src, order, clip, d, s);
        return TRUE;
    }
    SourceBlock source;
    if (plainCopy) {
        source.Read(*src, pxlo, s);
        CopyOneToOne(*dst, source, clip, d, s);
        return TRUE;
    }
    bool average = iMode == HALFTONE;
    RECTL e = clip.Extent();
    auto columns = Taps(s.left, g.sw, g.dw, g.flipX, average, e.left - d.left, e.right - d.left, 0,
                        src->sizlBitmap.cx);
    auto rows = Taps(s.top, g.sh, g.dh, g.flipY, average, e.top - d.top, e.bottom - d.top, 0,
                     src->sizlBitmap.cy);
    // Only the source cells that the taps name are read: a band of the page reads its own rows.
    const auto across = CellsNamed(columns), down = CellsNamed(rows);
    if (across.first >= across.second || down.first >= down.second) return TRUE;
    const bool plainStretch = !mask && ops.fore == 0xCC;
    if (plainStretch && src != dst && src->iBitmapFormat == BMF_24BPP &&
        order != ChannelOrder::Other && BoxCopy(*dst, *src, order, clip, columns, rows, across))
        return TRUE;
    source.Read(*src, pxlo, {across.first, down.first, across.second, down.second});
    if (plainStretch)
        ResampleCopy(*dst, source, clip, columns, rows, across);
    else
        Resample(*dst, source, clip, columns, rows, s, ops);
    return TRUE;
}

}  // namespace

WINPLAT_API BOOL APIENTRY EngStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                        CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                        POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                        POINTL* pptlMask, ULONG iMode) {
    return Stretch(psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, pptlMask, iMode, nullptr,
                   nullptr, 0xAACC);
}

WINPLAT_API BOOL APIENTRY EngStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask,
                                           CLIPOBJ* pco, XLATEOBJ* pxlo, COLORADJUSTMENT* pca,
                                           POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                           POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo,
                                           DWORD rop4) {
    return Stretch(psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, pptlMask, iMode, pbo,
                   pptlHTOrg, rop4);
}
