#include "LabCodes.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstring>

#include "QuickWord.h"
#include "VectorClones.h"

namespace colormatch {
namespace {

// The reciprocal cube roots of 2^r x (1 + i / 256), at the ends of 256 cells of each binade
// r = 0, 1, 2: the cells of binade r from kCells x r on.
constexpr int kCellBits = 8;
constexpr size_t kCells = (1 << kCellBits) + 1;
const std::array<double, 3 * kCells> kReciprocalRoots = [] {
    std::array<double, 3 * kCells> roots{};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= (1 << kCellBits); ++i)
            roots[kCells * r + i] =
                1.0 / std::cbrt(std::ldexp(1.0 + i / double{1 << kCellBits}, r));
    return roots;
}();

// From XYZ of 0..1 to XYZ relative to the D50 white, as Little CMS's stage scales it.
const std::array<double, 3> kToWhite = [] {
    constexpr double kMostXyz = 1.0 + 32767.0 / 32768.0;
    const cmsCIEXYZ* white = cmsD50_XYZ();
    return std::array<double, 3>{kMostXyz / white->X, kMostXyz / white->Y, kMostXyz / white->Z};
}();

// How far from every step of the 16-bit value the approximate v x 65535 + 0.5 must lie.
constexpr double kMargin = 1.0 / 256;

// 2^52: added to a double of magnitude below 2^51 and taken away again, it rounds the double to
// the nearest integer, whose value the sum's low bits hold. Vector registers of two or four
// doubles convert neither way between doubles and 64-bit integers, so the integers of the cube
// root are taken so.
constexpr double kRounding = 0x1p52;

// The functions below are inlined into the loop over the colours, which is vectorized whole.
[[gnu::always_inline]] inline uint64_t BitsOf(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

[[gnu::always_inline]] inline double OfBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

[[gnu::always_inline]] inline double CubeRoot(double t) {
    const uint64_t bits = BitsOf(t);
    // t = 2^(3q + r) x m, m in 1..2: the reciprocal cube root is 2^-q times that of 2^r x m,
    // taken from a straight line through its cell (within 1e-6) and refined by one step of
    // Newton's method, which squares the error, without a division; the root is t times its
    // square. With the biased exponent e (the exponent + 1023), n = q + 1024 is
    // floor((e + 2049) / 3), the integer nearest (e + 2048) / 3, and r is e + 2049 - 3n.
    const uint64_t biased = bits >> 52;
    const uint64_t roundingBits = BitsOf(kRounding);
    const double third = (OfBits(roundingBits | biased) - kRounding + 2048.0) * (1.0 / 3.0);
    const uint64_t n = BitsOf(third + kRounding) - roundingBits;
    const uint64_t r = biased + 2049 - 3 * n;
    constexpr int kFractionBits = 52 - kCellBits;
    const uint64_t cell = kCells * r + ((bits >> kFractionBits) & ((1u << kCellBits) - 1));
    // The fraction of the cell, exactly: the mantissa's low bits under 1.0's exponent, less 1.
    const uint64_t fraction = bits & ((uint64_t{1} << kFractionBits) - 1);
    const double within = (OfBits(BitsOf(1.0) | fraction) - 1.0) * double{1 << kCellBits};
    const double scale = OfBits((2047 - n) << 52);  // 2^-q
    const double low = kReciprocalRoots[cell], high = kReciprocalRoots[cell + 1];
    double y = (low + (high - low) * within) * scale;
    y += y * (1.0 - t * (y * y * y)) * (1.0 / 3.0);
    return t * (y * y);
}

// Little CMS's f(t) of XYZ to Lab: a line up to (24/116)^3, the cube root above.
[[gnu::always_inline]] inline double LabF(double t) {
    constexpr double kLimit = (24.0 / 116.0) * (24.0 / 116.0) * (24.0 / 116.0);
    const double line = (841.0 / 108.0) * t + (16.0 / 116.0);
    const double root = CubeRoot(t);
    return t <= kLimit ? line : root;
}

// Colour i's f(t) of sample k, with whether the sample lies in 0..2; a sample out of range is
// taken as 0 meanwhile. Near values suffice, so the divisions are multiplications.
[[gnu::always_inline]] inline double SampleF(const float* const (&xyz)[3], int k, size_t i,
                                             bool& sure) {
    const float v = xyz[k][i];
    const bool inRange = (v >= 0.0f) & (v <= 2.0f);
    sure &= inRange;
    return LabF((inRange ? v : 0.0f) * kToWhite[k]);
}

// The code of a value, with whether it is certain: whether v x 65535 + 0.5 lies at least the
// margin from every step (or below the first).
[[gnu::always_inline]] inline uint16_t Code(double value, bool& sure) {
    // The steps lie at n - 2^-17 for v x 65535 + 0.5; below the first the value is 0.
    const double step = value * 65535.0 + 0.5 + 0x1p-17;
    const double nearest = (step + kRounding) - kRounding;
    const double off = step > nearest ? step - nearest : nearest - step;
    sure &= (step < 1.0 - kMargin) | (off >= kMargin);
    return QuickSaturateWord(static_cast<float>(value) * 65535.0);
}

}  // namespace

double CubeRootNear(double t) {
    return CubeRoot(t);
}

XV20P_VECTOR_CLONES void LabCodes(const float* const (&xyz)[3], size_t count,
                                  uint16_t* const (&codes)[3], bool* certain) {
    for (size_t i = 0; i < count; ++i) {
        bool sure = true;
        const double fx = SampleF(xyz, 0, i, sure);
        const double fy = SampleF(xyz, 1, i, sure);
        const double fz = SampleF(xyz, 2, i, sure);
        codes[0][i] = Code((116.0 * fy - 16.0) * (1.0 / 100.0), sure);
        codes[1][i] = Code((500.0 * (fx - fy) + 128.0) * (1.0 / 255.0), sure);
        codes[2][i] = Code((200.0 * (fy - fz) + 128.0) * (1.0 / 255.0), sure);
        certain[i] = sure;
    }
}

}  // namespace colormatch
