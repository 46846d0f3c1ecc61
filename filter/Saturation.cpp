// Saturation through a lightness, hue and saturation split in fixed point: the saturation is
// scaled by 1 + 0.01875 k and the pixel rebuilt. The split is not exact for every colour, so
// callers skip it for a saturation of 0. The colour stage's road takes the balance tables in the
// same pass.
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
// a x b < 2^40 keeps the multiplier's excess below one step. Entry 0 is 0, so a quotient by 0
// is 0.
constexpr int kMostDivisor = 1020;
constexpr std::array<uint64_t, kMostDivisor + 1> kReciprocal = [] {
    std::array<uint64_t, kMostDivisor + 1> t{};
    for (int b = 1; b <= kMostDivisor; ++b) t[b] = (uint64_t{1} << 40) / b + 1;
    return t;
}();

int32_t Quotient(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<uint64_t>(a) * kReciprocal[b]) >> 40);
}

// trunc(a / b + 0.5) for a >= 0 and b > 0 (0 for b = 0), in integers: the quotient of a double
// division lies at least 1 / (2b) away from the next half, so both forms always agree.
int32_t RoundedQuotient(int32_t a, int32_t b) {
    return Quotient(2 * a + b, 2 * b);
}

// The weights of the three rebuilt channels at a hue angle h of -60..300 (index h + 60), before
// the angle is brought into 0..359. A channel is p + (((q - p) x w + 512) >> 10) with w = 17 h
// below 60, 1024 (which gives q itself) up to 180, 17 (240 - h) up to 240 and 0 (which gives p)
// from there; 17 / 1024 stands for 1 / 60. Byte 0 takes the angle h + 120, byte 1 h and byte 2
// h - 120.
struct HueWeights {
    int32_t red, green, blue;
};
constexpr int kLeastHue = -60;
constexpr int kMostHue = 300;

constexpr int32_t Weight(int32_t h) {
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    if (h < 60) return 17 * h;
    if (h < 180) return 1024;
    if (h < 240) return 17 * (240 - h);
    return 0;
}

constexpr std::array<HueWeights, kMostHue - kLeastHue + 1> kHueWeights = [] {
    std::array<HueWeights, kMostHue - kLeastHue + 1> t{};
    for (int h = kLeastHue; h <= kMostHue; ++h)
        t[h - kLeastHue] = {Weight(h + 120), Weight(h), Weight(h - 120)};
    return t;
}();

int32_t Rebuilt(int32_t p, int32_t q, int32_t weight) {
    return p + (((q - p) * weight + 512) >> 10);
}

// The two levels of the rebuild of a pixel whose bytes have the maximum mx and the minimum mn. A
// grey pixel (d = 0) and a denominator of 0 give a saturation of 0, as the reciprocal of 0 is 0,
// and a saturation of 0 makes p = q = L, so every channel comes back as L whatever the hue.
ColourLevels Levels(int32_t mx, int32_t mn, int32_t multiplier) {
    const int32_t l = (mx + mn + 1) >> 1;
    const int32_t denominator = l > 128 ? 510 - mx - mn : mx + mn;
    const int32_t s = RoundedQuotient((mx - mn) * 256, denominator);
    const int32_t s2 = std::clamp((multiplier * s) >> 10, 0, 255);
    const int32_t q = l < 128 ? ((s2 + 256) * l + 128) >> 8 : s2 + l - ((s2 * l + 128) >> 8);
    return {static_cast<int16_t>(2 * l - q), static_cast<int16_t>(q)};
}

// One pixel through the split and the rebuild, without a branch, with the levels that `levels`
// gives for its maximum and minimum.
template <typename LevelsOf, typename Store>
void SaturatePixel(const uint8_t* px, const LevelsOf& levels, const Store& store) {
    const int32_t r = px[0], g = px[1], b = px[2];
    const int32_t mx = std::max({r, g, b});
    const int32_t mn = std::min({r, g, b});
    // Of the channels at the maximum, tested in the order red, green, blue, the last one gives
    // the hue: its sector's base angle and the difference of the other two channels.
    const int32_t x = b == mx ? r - g : g == mx ? b - r : g - b;
    const int32_t base = b == mx ? 240 : g == mx ? 120 : 0;
    // x / d rounded half away from zero.
    const int32_t offset = RoundedQuotient(std::abs(x) * 60, mx - mn);
    const int32_t h = base + (x < 0 ? -offset : offset);
    const ColourLevels level = levels(mx, mn);
    const HueWeights& w = kHueWeights[h - kLeastHue];
    store(ClampToByte(Rebuilt(level.p, level.q, w.red)),
          ClampToByte(Rebuilt(level.p, level.q, w.green)),
          ClampToByte(Rebuilt(level.p, level.q, w.blue)));
}

int32_t Multiplier(int32_t saturation) {
    const bool inRange = saturation >= -20 && saturation <= 20;
    return inRange ? kSaturationMultiplier[saturation + 20] : 0;
}

}  // namespace

void AdjustSaturation(int32_t rowBytes, uint8_t* row, int32_t saturation) {
    const int32_t multiplier = Multiplier(saturation);
    ForEachPixel(rowBytes, row, [&](uint8_t* px) {
        SaturatePixel(
            px, [multiplier](int32_t mx, int32_t mn) { return Levels(mx, mn, multiplier); },
            [px](uint8_t r, uint8_t g, uint8_t b) {
                px[0] = r;
                px[1] = g;
                px[2] = b;
            });
    });
}

void ColourTables::Set(int32_t saturation, int32_t cyanRed, int32_t magentaGreen,
                       int32_t yellowBlue) {
    saturate = saturation != 0;
    BuildBalanceLut(red, cyanRed);
    BuildBalanceLut(green, magentaGreen);
    BuildBalanceLut(blue, yellowBlue);
    if (!saturate) return;
    const int32_t multiplier = Multiplier(saturation);
    for (int32_t mx = 0; mx < 256; ++mx)
        for (int32_t mn = 0; mn <= mx; ++mn) levels[256 * mx + mn] = Levels(mx, mn, multiplier);
}

void AdjustColour(int32_t rowBytes, uint8_t* row, const ColourTables& t) {
    if (!t.saturate) {
        ForEachPixel(rowBytes, row, [&](uint8_t* px) {
            px[0] = t.red[px[0]];
            px[1] = t.green[px[1]];
            px[2] = t.blue[px[2]];
        });
        return;
    }
    const ColourLevels* levels = t.levels.data();
    ForEachPixel(rowBytes, row, [&](uint8_t* px) {
        SaturatePixel(
            px, [levels](int32_t mx, int32_t mn) { return levels[256 * mx + mn]; },
            [&](uint8_t r, uint8_t g, uint8_t b) {
                px[0] = t.red[r];
                px[1] = t.green[g];
                px[2] = t.blue[b];
            });
    });
}

}  // namespace filter
