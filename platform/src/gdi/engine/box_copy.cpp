#include "box_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "pixels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace winplat::gdi {
namespace {

// Totals up to this keep every sum of 255 times the total, and the products below, in range.
constexpr uint64_t kLargestTotal = uint64_t{1} << 22;

// The taps of one axis laid out flat, with their cells counted from the first cell named.
struct FlatTaps {
    std::vector<uint32_t> start;  // list i is [start[i], start[i + 1])
    std::vector<uint32_t> cell;
    std::vector<uint32_t> weight;
    uint64_t total = 0;  // the total weight of every list; 0 when the lists' totals differ
};

FlatTaps Flatten(const TapLists& lists, LONG first) {
    FlatTaps f;
    f.start.reserve(lists.size() + 1);
    f.start.push_back(0);
    for (const auto& list : lists) {
        uint64_t total = 0;
        for (const Tap& t : list) total += static_cast<uint64_t>(t.weight);
        if (total == 0 || total > kLargestTotal || (f.start.size() > 1 && total != f.total))
            return {};
        f.total = total;
        for (const Tap& t : list) {
            f.cell.push_back(static_cast<uint32_t>(t.index - first));
            f.weight.push_back(static_cast<uint32_t>(t.weight));
        }
        f.start.push_back(static_cast<uint32_t>(f.cell.size()));
    }
    return f;
}

// floor(n / t) for every n below 256 t, t at most 2^22, as (n * m) >> k with m = ceil(2^k / t)
// and k = 8 + 2b, where 2^b is the least power of two not below t: m t = 2^k + e with e < t, so
// the product overshoots n / t by n e / (t 2^k) < 256 t^2 / (t 2^k) <= 1 / t, which never
// reaches the next whole number. m stays below 2^(9 + b) + 1, within 32 bits.
class Divisor {
  public:
    explicit Divisor(uint64_t t)
        : shift_(8 + 2 * std::bit_width(t - 1)), factor_(((uint64_t{1} << shift_) + t - 1) / t) {}
    uint32_t operator()(uint64_t n) const { return static_cast<uint32_t>((n * factor_) >> shift_); }
    uint64_t factor() const { return factor_; }
    unsigned shift() const { return shift_; }

  private:
    unsigned shift_;
    uint64_t factor_;
};

// The weighted sums down one destination row's taps of source cells [first, first + n), byte
// by byte in the source's own order.
void SumDown(const SURFOBJ& src, const FlatTaps& rows, size_t row, LONG first, size_t n,
             uint32_t* sums) {
    auto in = [&](uint32_t t) {
        return Row(src, static_cast<LONG>(rows.cell[t])) + 3 * ptrdiff_t{first};
    };
    // Every list has a tap, the first of which sets the sums.
    const uint32_t begin = rows.start[row];
    const BYTE* top = in(begin);
    const uint32_t w = rows.weight[begin];
    for (size_t i = 0; i < 3 * n; ++i) sums[i] = w * top[i];
    for (uint32_t t = begin + 1; t < rows.start[row + 1]; ++t) {
        const BYTE* next = in(t);
        const uint32_t weight = rows.weight[t];
        for (size_t i = 0; i < 3 * n; ++i) sums[i] += weight * next[i];
    }
}

// The destination's pixel from its three sums, its bytes turned into the destination's order.
void Put(BYTE* out, const uint32_t (&acc)[3], const Divisor& divide, int a) {
    out[a] = static_cast<BYTE>(divide(acc[0]));
    out[1] = static_cast<BYTE>(divide(acc[1]));
    out[2 - a] = static_cast<BYTE>(divide(acc[2]));
}

// Columns of at most two taps, which are neighbouring cells, as an enlarged picture has them:
// the first cell and both weights (the second 0 for a single tap). Empty when a column has more.
struct TapPairs {
    std::vector<uint32_t> cell, first, second;
};

TapPairs PairsOf(const FlatTaps& f) {
    TapPairs p;
    const size_t n = f.start.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t k = f.start[i], count = f.start[i + 1] - k;
        if (count > 2 || (count == 2 && f.cell[k + 1] != f.cell[k] + 1)) return {};
        p.cell.push_back(f.cell[k]);
        p.first.push_back(f.weight[k]);
        p.second.push_back(count == 2 ? f.weight[k + 1] : 0);
    }
    return p;
}

// Destination columns `from` to `to` of a row from its sums (which hold one cell of zeros after
// the last), through pairs of taps.
void DrawRowOfPairs(BYTE* out, const uint32_t* sums, const TapPairs& pairs, size_t from, size_t to,
                    uint32_t half, const Divisor& divide, int a) {
    for (size_t column = from; column < to; ++column, out += 3) {
        const uint32_t* cell = sums + 3 * size_t{pairs.cell[column]};
        const uint32_t w0 = pairs.first[column], w1 = pairs.second[column];
        const uint32_t acc[3] = {half + w0 * cell[0] + w1 * cell[3],
                                 half + w0 * cell[1] + w1 * cell[4],
                                 half + w0 * cell[2] + w1 * cell[5]};
        Put(out, acc, divide, a);
    }
}

#if defined(__x86_64__)
// A pixel's three sums in the first three 32-bit lanes (the half of the total added) turned into
// its bytes in the destination's order: lanes 0 and 2 (the first and third bytes) divided in
// one 64-bit product each, lane 1 in another, the shares (each below 256) gathered with one
// shuffle.
struct SharesInLanes {
    __m128i factor, shift, order;

    __attribute__((target("sse4.1"))) SharesInLanes(const Divisor& divide, int a)
        : factor(_mm_set1_epi64x(static_cast<long long>(divide.factor()))),
          shift(_mm_cvtsi32_si128(static_cast<int>(divide.shift()))),
          order(a == 0
                    ? _mm_setr_epi8(0, 1, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)
                    : _mm_setr_epi8(8, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)) {}

    // With `more`, the fourth byte stored is the next pixel's first, which that pixel rewrites.
    __attribute__((target("sse4.1"))) void Put(BYTE* out, __m128i acc, bool more) const {
        const __m128i outer = _mm_srl_epi64(_mm_mul_epu32(acc, factor), shift);
        const __m128i middle = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(acc, 32), factor), shift);
        const __m128i pixel =
            _mm_shuffle_epi8(_mm_or_si128(outer, _mm_slli_epi64(middle, 8)), order);
        const uint32_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(pixel));
        if (more)
            std::memcpy(out, &bytes, 4);
        else
            std::memcpy(out, &bytes, 3);
    }
};

// DrawRowOfPairs through 16-byte registers where the processor has SSE4.1: the three sums of a
// pixel (and one lane more) in four 32-bit lanes. The sums hold two cells of zeros after the
// last.
__attribute__((target("sse4.1"))) void DrawRowOfPairsInLanes(BYTE* out, const uint32_t* sums,
                                                             const TapPairs& pairs, size_t from,
                                                             size_t to, uint32_t half,
                                                             const SharesInLanes& shares) {
    const __m128i halves = _mm_set1_epi32(static_cast<int>(half));
    for (size_t column = from; column < to; ++column, out += 3) {
        const uint32_t* cell = sums + 3 * size_t{pairs.cell[column]};
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell + 3));
        const __m128i acc = _mm_add_epi32(
            halves,
            _mm_add_epi32(
                _mm_mullo_epi32(first, _mm_set1_epi32(static_cast<int>(pairs.first[column]))),
                _mm_mullo_epi32(second, _mm_set1_epi32(static_cast<int>(pairs.second[column])))));
        shares.Put(out, acc, column + 1 < to);
    }
}

#define XV20P_AVX2 __attribute__((target("avx2")))

// A row's destination values (each one byte of a destination pixel, in the destination's order)
// in groups of four, for rows summed across in 32-byte registers where the processor has AVX2:
// each group's source bytes, two for each value, are gathered by one shuffle from the 16 bytes of
// the source row that start at the group's first byte, and summed with their column weights by
// one multiplication of 16-bit pairs. A group whose bytes do not lie within 16 readable bytes
// (a shrunk picture, the row's end) is summed byte by byte.
class ValueGroups {
  public:
    ValueGroups(const TapPairs& pairs, size_t readable, int a) : pairs_(pairs), a_(a) {
        const size_t values = 3 * pairs.cell.size();
        const size_t groups = (values + 3) / 4 + 1;  // one group more, for pairs of groups
        base_.resize(groups);
        gather_.assign(16 * groups, 0x80);
        weight_.assign(8 * groups, 0);
        windowed_.assign(groups, 1);
        for (size_t g = 0; g < groups; ++g) {
            size_t low = SIZE_MAX, high = 0;
            for (size_t v = 4 * g; v < std::min(values, 4 * g + 4); ++v) {
                const auto [first, second] = Bytes(v);
                low = std::min(low, first);
                high = std::max(high, second);
            }
            if (low == SIZE_MAX) {  // beyond the row: sums of 0
                windowed_[g] = 0;
                continue;
            }
            base_[g] = static_cast<uint32_t>(low);
            if (high - low >= 16 || low + 16 > readable) {
                windowed_[g] = 0;
                continue;
            }
            for (size_t v = 4 * g; v < std::min(values, 4 * g + 4); ++v) {
                const auto [first, second] = Bytes(v);
                const size_t lane = v - 4 * g, c = v / 3;
                gather_[16 * g + 4 * lane] = static_cast<uint8_t>(first - low);
                gather_[16 * g + 4 * lane + 2] = static_cast<uint8_t>(second - low);
                weight_[8 * g + 2 * lane] = static_cast<int16_t>(pairs.first[c]);
                weight_[8 * g + 2 * lane + 1] = static_cast<int16_t>(pairs.second[c]);
            }
        }
    }

    // The sums across of values 3 `from` to 3 `to` of the source row `in` (from the first cell
    // named), and of the rest of their groups, at their indexes in `across`.
    XV20P_AVX2 void Sum(const BYTE* in, size_t from, size_t to, uint32_t* across) const {
        size_t g = 3 * from / 4;
        const size_t end = (3 * to + 3) / 4;
        for (; g < end; g += 2) {
            if (!(windowed_[g] & windowed_[g + 1])) {
                SumBytes(in, g, across);
                SumBytes(in, g + 1, across);
                continue;
            }
            const __m256i bytes = _mm256_inserti128_si256(
                _mm256_castsi128_si256(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + base_[g]))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + base_[g + 1])), 1);
            const __m256i gather =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&gather_[16 * g]));
            const __m256i weights =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&weight_[8 * g]));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(across + 4 * g),
                                _mm256_madd_epi16(_mm256_shuffle_epi8(bytes, gather), weights));
        }
    }

    // Room for the sums across of a row: every group, and 16 values more that a draw reads.
    size_t Values() const { return 4 * base_.size() + 16; }

  private:
    // The source bytes of value v and the byte its second tap weighs (the first again when the
    // column has one tap), from the first cell named.
    std::pair<size_t, size_t> Bytes(size_t v) const {
        const size_t c = v / 3, k = v % 3;
        const size_t first = 3 * size_t{pairs_.cell[c]} + (a_ ? 2 - k : k);
        return {first, pairs_.second[c] ? first + 3 : first};
    }

    void SumBytes(const BYTE* in, size_t g, uint32_t* across) const {
        const size_t values = 3 * pairs_.cell.size();
        for (size_t v = 4 * g; v < 4 * g + 4; ++v) {
            if (v >= values) {
                across[v] = 0;
                continue;
            }
            const auto [first, second] = Bytes(v);
            const uint32_t w1 = pairs_.second[v / 3];
            across[v] = pairs_.first[v / 3] * in[first] + (w1 ? w1 * in[second] : 0);
        }
    }

    const TapPairs& pairs_;
    int a_;
    std::vector<uint32_t> base_;
    std::vector<uint8_t> gather_;    // 16 a group: each value's two bytes as 16-bit lanes
    std::vector<int16_t> weight_;    // 8 a group: each value's two weights
    std::vector<uint8_t> windowed_;  // 1 when the group is gathered by its shuffle
};

// floor(n / t) of eight 32-bit lanes through a Divisor's factor and shift, as 64-bit products
// of the even and odd lanes.
struct LaneDivisor {
    __m256i factor;
    __m128i shift;

    XV20P_AVX2 explicit LaneDivisor(const Divisor& divide)
        : factor(_mm256_set1_epi64x(static_cast<long long>(divide.factor()))),
          shift(_mm_cvtsi32_si128(static_cast<int>(divide.shift()))) {}

    XV20P_AVX2 __m256i operator()(__m256i n) const {
        const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(n, factor), shift);
        const __m256i odd =
            _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(n, 32), factor), shift);
        return _mm256_or_si256(even, _mm256_slli_epi64(odd, 32));
    }
};

// Destination values from their sums: `count` bytes from `out`, each (w0 upper + w1 lower + half)
// divided by the total, or (upper + half) divided when there is no lower row; sixteen at a time,
// the last sixteen through a buffer so that no byte after the row's part is written.
class ValueShares {
  public:
    XV20P_AVX2 ValueShares(const uint32_t* upper, const uint32_t* lower, uint32_t w0, uint32_t w1,
                           uint32_t half, const LaneDivisor& divide)
        : upper_(upper),
          lower_(lower),
          first_(_mm256_set1_epi32(static_cast<int>(w0))),
          second_(_mm256_set1_epi32(static_cast<int>(w1))),
          halves_(_mm256_set1_epi32(static_cast<int>(half))),
          divide_(divide) {}

    XV20P_AVX2 void Draw(BYTE* out, size_t count) const {
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        for (size_t i = 0; i < count; i += 16) {
            // Lane halves hold values 0-3 | 4-7 and 8-11 | 12-15; the packs keep them per half.
            const __m256i words = _mm256_packus_epi32(Eight(i), Eight(i + 8));
            const __m128i sixteen = _mm256_castsi256_si128(
                _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), order));
            if (count - i >= 16) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sixteen);
            } else {
                alignas(16) BYTE last[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(last), sixteen);
                std::memcpy(out + i, last, count - i);
            }
        }
    }

  private:
    XV20P_AVX2 __m256i Eight(size_t i) const {
        __m256i acc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper_ + i));
        if (lower_)
            acc = _mm256_add_epi32(
                _mm256_mullo_epi32(acc, first_),
                _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower_ + i)),
                                   second_));
        return divide_(_mm256_add_epi32(acc, halves_));
    }

    const uint32_t* upper_;
    const uint32_t* lower_;
    __m256i first_, second_, halves_;
    const LaneDivisor& divide_;
};

// The roads in registers of a copy through pairs of taps, where the processor has SSE4.1: rows
// from their sums down in 16-byte registers. Where it has AVX2 too and the columns' total fits
// the 16-bit multiplications, a row of one or two taps is drawn value by value in 32-byte
// registers from its source rows summed across, each source row summed once while the next
// destination rows need it (two are kept).
class PairsInLanes {
  public:
    PairsInLanes(const SURFOBJ& src, LONG first, const FlatTaps& columns, const TapPairs& pairs,
                 const Divisor& divide, int a)
        : src_(src),
          first_(first),
          pairs_(pairs),
          shares_(divide, a),
          columnHalf_(static_cast<uint32_t>(columns.total / 2)) {
        if (columns.total < (1u << 15) && __builtin_cpu_supports("avx2")) {
            values_.emplace(pairs, 3 * static_cast<size_t>(src.sizlBitmap.cx - first), a);
            divide_.emplace(divide);
            divideColumns_.emplace(Divisor(columns.total));
        }
    }

    // Columns `from` to `to` of destination row `row` of a clip rectangle (which Forget starts)
    // with the row taps `down`; false when the row is not drawn across.
    bool DrawAcross(BYTE* out, const FlatTaps& down, size_t row, size_t from, size_t to,
                    uint32_t half) {
        const uint32_t t = down.start[row], count = down.start[row + 1] - t;
        if (!values_ || count > 2) return false;
        const auto r0 = static_cast<LONG>(down.cell[t]);
        const size_t at = 3 * from, n = 3 * (to - from);
        const uint32_t* upper = Across(r0, -1, from, to) + at;
        if (count == 1) {
            ValueShares(upper, nullptr, 0, 0, columnHalf_, *divideColumns_).Draw(out, n);
            return true;
        }
        const uint32_t* lower = Across(static_cast<LONG>(down.cell[t + 1]), r0, from, to) + at;
        ValueShares(upper, lower, down.weight[t], down.weight[t + 1], half, *divide_).Draw(out, n);
        return true;
    }
    void DrawFromSums(BYTE* out, const uint32_t* sums, size_t from, size_t to,
                      uint32_t half) const {
        DrawRowOfPairsInLanes(out, sums, pairs_, from, to, half, shares_);
    }
    // Sums across are kept for one clip rectangle's columns.
    void Forget() { held_[0] = held_[1] = -1; }

  private:
    // The sums across source row `r`, made unless kept, in the place of a row other than `keep`.
    const uint32_t* Across(LONG r, LONG keep, size_t from, size_t to) {
        for (int k = 0; k < 2; ++k)
            if (held_[k] == r) return rows_[k].data();
        const int k = held_[0] == keep ? 1 : 0;
        rows_[k].resize(values_->Values());
        values_->Sum(Row(src_, r) + 3 * ptrdiff_t{first_}, from, to, rows_[k].data());
        held_[k] = r;
        return rows_[k].data();
    }

    const SURFOBJ& src_;
    LONG first_;
    const TapPairs& pairs_;
    SharesInLanes shares_;
    uint32_t columnHalf_;
    std::optional<ValueGroups> values_;  // with AVX2: rows summed across value by value
    std::optional<LaneDivisor> divide_, divideColumns_;
    std::vector<uint32_t> rows_[2];  // a value each
    LONG held_[2] = {-1, -1};
};
#endif

// The same columns through any number of taps.
void DrawRow(BYTE* out, const uint32_t* sums, const FlatTaps& columns, size_t from, size_t to,
             uint32_t half, const Divisor& divide, int a) {
    for (size_t column = from; column < to; ++column, out += 3) {
        uint32_t acc[3] = {half, half, half};
        for (uint32_t t = columns.start[column]; t < columns.start[column + 1]; ++t) {
            const uint32_t* cell = sums + 3 * size_t{columns.cell[t]};
            const uint32_t w = columns.weight[t];
            acc[0] += w * cell[0];
            acc[1] += w * cell[1];
            acc[2] += w * cell[2];
        }
        Put(out, acc, divide, a);
    }
}

bool SameTaps(const FlatTaps& taps, size_t a, size_t b) {
    const uint32_t n = taps.start[a + 1] - taps.start[a];
    if (taps.start[b + 1] - taps.start[b] != n) return false;
    for (uint32_t k = 0; k < n; ++k)
        if (taps.cell[taps.start[a] + k] != taps.cell[taps.start[b] + k] ||
            taps.weight[taps.start[a] + k] != taps.weight[taps.start[b] + k])
            return false;
    return true;
}

}  // namespace

bool BoxCopy(const SURFOBJ& dst, const SURFOBJ& src, ChannelOrder order, const ClipList& clip,
             const TapLists& columns, const TapLists& rows, std::pair<LONG, LONG> across) {
    const auto [first, last] = across;
    const FlatTaps cols = Flatten(columns, first);
    const FlatTaps down = Flatten(rows, 0);
    const uint64_t total = cols.total * down.total;
    if (cols.total == 0 || down.total == 0 || total > kLargestTotal) return false;
    const Divisor divide(total);
    const uint32_t half = static_cast<uint32_t>(total / 2);
    const size_t n = static_cast<size_t>(last - first);
    const TapPairs pairs = PairsOf(cols);
    const int a = order == ChannelOrder::Swap ? 2 : 0;
#if defined(__x86_64__)
    std::optional<PairsInLanes> lanes;
    if (!pairs.cell.empty() && __builtin_cpu_supports("sse4.1"))
        lanes.emplace(src, first, cols, pairs, divide, a);
#endif
    std::vector<uint32_t> sums(3 * (n + 2));
    const RECTL e = clip.Extent();
    size_t summed = SIZE_MAX;  // the destination row whose taps the sums hold
    for (const RECTL& r : clip.Rects()) {
        const size_t from = static_cast<size_t>(r.left - e.left);
        const size_t to = static_cast<size_t>(r.right - e.left);
#if defined(__x86_64__)
        if (lanes) lanes->Forget();
#endif
        for (LONG y = r.top; y < r.bottom; ++y) {
            const size_t row = static_cast<size_t>(y - e.top);
            BYTE* out = Row(dst, y) + 3 * static_cast<ptrdiff_t>(r.left);
            // A row with the taps of the row above is its copy.
            if (y > r.top && SameTaps(down, row - 1, row)) {
                std::memcpy(out, Row(dst, y - 1) + 3 * static_cast<ptrdiff_t>(r.left),
                            3 * (to - from));
                continue;
            }
#if defined(__x86_64__)
            if (lanes && lanes->DrawAcross(out, down, row, from, to, half)) continue;
#endif
            if (summed == SIZE_MAX || !SameTaps(down, summed, row)) {
                SumDown(src, down, row, first, n, sums.data());
                summed = row;
            }
            if (pairs.cell.empty()) DrawRow(out, sums.data(), cols, from, to, half, divide, a);
#if defined(__x86_64__)
            else if (lanes)
                lanes->DrawFromSums(out, sums.data(), from, to, half);
#endif
            else
                DrawRowOfPairs(out, sums.data(), pairs, from, to, half, divide, a);
        }
    }
    return true;
}

}  // namespace winplat::gdi
