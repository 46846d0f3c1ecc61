#include "LabCodes.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstring>

#include "QuickWord.h"

namespace colormatch {
namespace {

// The reciprocal cube roots of 2^r x (1 + i / 256), at the ends of 256 cells of each binade
// r = 0, 1, 2.
constexpr int kCellBits = 8;
const std::array<std::array<double, (1 << kCellBits) + 1>, 3> kReciprocalRoots = [] {
    std::array<std::array<double, (1 << kCellBits) + 1>, 3> roots{};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= (1 << kCellBits); ++i)
            roots[r][i] = 1.0 / std::cbrt(std::ldexp(1.0 + i / double{1 << kCellBits}, r));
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

// Little CMS's f(t) of XYZ to Lab: a line up to (24/116)^3, the cube root above.
double LabF(double t) {
    constexpr double kLimit = (24.0 / 116.0) * (24.0 / 116.0) * (24.0 / 116.0);
    return t <= kLimit ? (841.0 / 108.0) * t + (16.0 / 116.0) : CubeRootNear(t);
}

}  // namespace

double CubeRootNear(double t) {
    uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    // t = 2^(3q + r) x m, m in 1..2: the reciprocal cube root is 2^-q times that of 2^r x m,
    // taken from a straight line through its cell (within 1e-6) and refined by one step of
    // Newton's method, which squares the error, without a division; the root is t times its
    // square.
    const int exponent = static_cast<int>(bits >> 52) - 1023;
    const int q = (exponent + 3 * 1024) / 3 - 1024;
    const int r = exponent - 3 * q;
    constexpr int kFractionBits = 52 - kCellBits;
    const uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    const auto cell = static_cast<size_t>(mantissa >> kFractionBits);
    const double within =
        static_cast<double>(mantissa & ((uint64_t{1} << kFractionBits) - 1)) * 0x1p-44;
    const auto& roots = kReciprocalRoots[static_cast<size_t>(r)];
    const uint64_t scaleBits = static_cast<uint64_t>(1023 - q) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    double y = (roots[cell] + (roots[cell + 1] - roots[cell]) * within) * scale;
    y += y * (1.0 - t * (y * y * y)) * (1.0 / 3.0);
    return t * (y * y);
}

bool LabCodes(const float* xyz, uint16_t* codes) {
    // Near values suffice, so the divisions are multiplications.
    double f[3];
    for (int k = 0; k < 3; ++k) {
        if (!(xyz[k] >= 0.0f && xyz[k] <= 2.0f)) return false;
        f[k] = LabF(xyz[k] * kToWhite[k]);
    }
    const double values[3] = {(116.0 * f[1] - 16.0) * (1.0 / 100.0),
                              (500.0 * (f[0] - f[1]) + 128.0) * (1.0 / 255.0),
                              (200.0 * (f[1] - f[2]) + 128.0) * (1.0 / 255.0)};
    for (int k = 0; k < 3; ++k) {
        // The steps lie at n - 2^-17 for v x 65535 + 0.5; below the first the value is 0.
        const double step = values[k] * 65535.0 + 0.5 + 0x1p-17;
        if (step >= 1.0 - kMargin) {
            const double within = step - static_cast<double>(static_cast<int64_t>(step));
            if (within < kMargin || within > 1.0 - kMargin) return false;
        }
        codes[k] = QuickSaturateWord(static_cast<float>(values[k]) * 65535.0);
    }
    return true;
}

}  // namespace colormatch
