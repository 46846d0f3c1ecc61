// Brightness and contrast act on the luma Y of a YCbCr split in fixed point (Y scaled by 128,
// then by 1024), and the pixel is rebuilt from the changed Y and the unchanged Cb and Cr.
#include "RowPixels.h"
#include "ToneAdjustments.h"

namespace filter {
namespace {

using Table256 = std::array<int32_t, 256>;
using Table41 = std::array<int32_t, 41>;

constexpr int32_t RoundToNearest(double v) {
    return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// Entry i = i x weight x 128, rounded.
constexpr Table256 WeightTable(double weight) {
    Table256 t{};
    for (int i = 0; i < 256; ++i) t[i] = RoundToNearest(i * weight * 128);
    return t;
}

// The luma weight of red is 0.2999, not 0.299: the tables keep it.
constexpr Table256 kLumaR = WeightTable(0.2999);
constexpr Table256 kLumaG = WeightTable(0.587);
constexpr Table256 kLumaB = WeightTable(0.114);
constexpr Table256 kHalf = WeightTable(0.5);
constexpr Table256 kCbR = WeightTable(0.1687);
constexpr Table256 kCbG = WeightTable(0.3313);
constexpr Table256 kCrG = WeightTable(0.4187);
constexpr Table256 kCrB = WeightTable(0.0813);

// Steps of 1.25 levels downwards and 1.65 levels upwards.
constexpr Table41 kBrightness = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = k < 0 ? -160 * -k : RoundToNearest(211.2 * k);
    return t;
}();

// The luma is stretched by c = 1 + 0.02 k around the level 128 (128 x 128 x 1024 = 2^24).
constexpr Table41 kContrastMultiplier = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = RoundToNearest(1024 * (1 + 0.02 * k));
    return t;
}();
constexpr Table41 kContrastAddend = [] {
    Table41 t{};
    for (int k = -20; k <= 20; ++k) t[k + 20] = RoundToNearest(-((1 + 0.02 * k) - 1) * 16777216);
    return t;
}();

constexpr int32_t kMaxLuma = 255 * 128;

}  // namespace

void AdjustBrightnessContrast(int32_t rowBytes, uint8_t* row, int32_t brightness,
                              int32_t contrast) {
    brightness = ClampToStep(brightness);
    contrast = ClampToStep(contrast);
    ForEachPixel(rowBytes, row, [&](uint8_t* p) {
        const int r = p[0], g = p[1], b = p[2];
        int32_t y = kLumaR[r] + kLumaG[g] + kLumaB[b];
        const int32_t cb = kHalf[b] - kCbR[r] - kCbG[g];
        const int32_t cr = kHalf[r] - kCrG[g] - kCrB[b];
        if (brightness != 0) y = std::clamp(y + kBrightness[brightness + 20], 0, kMaxLuma);
        if (contrast != 0) {
            y = y * kContrastMultiplier[contrast + 20] + kContrastAddend[contrast + 20];
            if (y < 0) y = 0;
        } else {
            y *= 1024;
        }
        p[0] = ClampToByte((y + 1436 * cr + 65536) >> 17);
        p[1] = ClampToByte((y - 352 * cb - 731 * cr + 65536) >> 17);
        p[2] = ClampToByte((y + 1814 * cb + 65536) >> 17);
    });
}

}  // namespace filter
