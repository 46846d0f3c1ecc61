// Saturation through a lightness, hue and saturation split in fixed point: the saturation is
// scaled by 1 + 0.01875 k and the pixel rebuilt. The split is not exact for every colour, so
// callers skip it for a saturation of 0.
#include <array>
#include <cstdlib>

#include "RowPixels.h"
#include "ToneAdjustments.h"

namespace filter {
namespace {

constexpr std::array<int32_t, 41> kSaturationMultiplier = [] {
    std::array<int32_t, 41> t{};
    for (int k = -20; k <= 20; ++k)
        t[k + 20] = static_cast<int32_t>(1024 * (1 + 0.01875 * k) + 0.5);
    return t;
}();

// Divisions by the few divisors of this stage (1..1020) as one multiplication each: for a
// below 2^18, (a x R) >> 40 with R = floor(2^40 / b) + 1 is floor(a / b) exactly, as
// a x b < 2^40 keeps the multiplier's excess below one step.
constexpr int kMostDivisor = 1020;
constexpr std::array<uint64_t, kMostDivisor + 1> kReciprocal = [] {
    std::array<uint64_t, kMostDivisor + 1> t{};
    for (int b = 1; b <= kMostDivisor; ++b) t[b] = (uint64_t{1} << 40) / b + 1;
    return t;
}();

int32_t Quotient(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<uint64_t>(a) * kReciprocal[b]) >> 40);
}

// trunc(a / b + 0.5) for a >= 0 and b > 0, in integers: the quotient of a double division lies
// at least 1 / (2b) away from the next half, so both forms always agree.
int32_t RoundedQuotient(int32_t a, int32_t b) {
    return Quotient(2 * a + b, 2 * b);
}

// The hue part of one sector: x / d rounded half away from zero.
int32_t HueOffset(int32_t x, int32_t d) {
    int32_t h = RoundedQuotient(std::abs(x), d);
    return x < 0 ? -h : h;
}

int32_t WrapAngle(int32_t h) {
    if (h < 0) return h + 360;
    if (h >= 360) return h - 360;
    return h;
}

// One channel rebuilt from the two levels p and q at hue angle h (0..359); 17 / 1024 stands for
// 1 / 60.
int32_t Channel(int32_t p, int32_t q, int32_t h) {
    if (h < 60) return p + (((q - p) * h * 17 + 512) >> 10);
    if (h < 180) return q;
    if (h < 240) return p + (((q - p) * (240 - h) * 17 + 512) >> 10);
    return p;
}

}  // namespace

void AdjustSaturation(int32_t rowBytes, uint8_t* row, int32_t saturation) {
    const bool inRange = saturation >= -20 && saturation <= 20;
    const int32_t multiplier = inRange ? kSaturationMultiplier[saturation + 20] : 0;
    ForEachPixel(rowBytes, row, [&](uint8_t* px) {
        const int32_t r = px[0], g = px[1], b = px[2];
        const int32_t mx = std::max({r, g, b});
        const int32_t mn = std::min({r, g, b});
        const int32_t l = (mx + mn + 1) >> 1;
        const int32_t d = mx - mn;
        int32_t h = 0;
        int32_t s = 0;
        if (d != 0) {
            const int32_t denominator = l > 128 ? 510 - mx - mn : mx + mn;
            s = denominator != 0 ? RoundedQuotient(d * 256, denominator) : 0;
            // Of the channels at the maximum, tested in the order red, green, blue, the last one
            // gives the hue.
            if (b == mx)
                h = HueOffset((r - g) * 60, d) + 240;
            else if (g == mx)
                h = HueOffset((b - r) * 60, d) + 120;
            else
                h = HueOffset((g - b) * 60, d);
            h = WrapAngle(h);
        }
        const int32_t s2 = std::clamp((multiplier * s) >> 10, 0, 255);
        if (s2 == 0) {
            px[0] = px[1] = px[2] = static_cast<uint8_t>(l);
            return;
        }
        const int32_t q = l < 128 ? ((s2 + 256) * l + 128) >> 8 : s2 + l - ((s2 * l + 128) >> 8);
        const int32_t p = 2 * l - q;
        px[0] = ClampToByte(Channel(p, q, WrapAngle(h + 120)));
        px[1] = ClampToByte(Channel(p, q, h));
        px[2] = ClampToByte(Channel(p, q, WrapAngle(h - 120)));
    });
}

}  // namespace filter
