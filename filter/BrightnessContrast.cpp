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

// What one byte adds to the luma and to the three rebuilt bytes' sums: Y, 1436 Cr, -352 Cb -
// 731 Cr and 1814 Cb are each a sum of one table entry per byte, so the three entries of a
// pixel, added, give the same integers as the split and the rebuild (the rebuild's rounding
// constant 65536 rides on the red byte's entries).
constexpr ToneTables kParts = [] {
    ToneTables t{};
    for (int i = 0; i < 256; ++i) {
        // Byte 0 gives Cb -CbR and Cr +half; byte 1 Cb -CbG and Cr -CrG; byte 2 Cb +half and
        // Cr -CrB.
        const int32_t cb[3] = {-kCbR[i], -kCbG[i], kHalf[i]};
        const int32_t cr[3] = {kHalf[i], -kCrG[i], -kCrB[i]};
        const int32_t luma[3] = {kLumaR[i], kLumaG[i], kLumaB[i]};
        for (int k = 0; k < 3; ++k)
            t[k][i] = {luma[k], 1436 * cr[k], -352 * cb[k] - 731 * cr[k], 1814 * cb[k]};
        t[0][i].red += 65536;
        t[0][i].green += 65536;
        t[0][i].blue += 65536;
    }
    return t;
}();

}  // namespace

void BuildToneTables(ToneTables& tables, const ByteLut& gamma) {
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 256; ++i) tables[k][i] = kParts[k][gamma[i]];
}

void AdjustBrightnessContrast(int32_t rowBytes, uint8_t* row, int32_t brightness,
                              int32_t contrast) {
    AdjustTone(rowBytes, row, kParts, brightness, contrast);
}

void AdjustTone(int32_t rowBytes, uint8_t* row, const ToneTables& tables, int32_t brightness,
                int32_t contrast) {
    brightness = ClampToStep(brightness);
    contrast = ClampToStep(contrast);
    // Contrast 0 multiplies the luma by 1024 and adds nothing, which its entries also do.
    const int32_t lift = kBrightness[brightness + 20];
    const int32_t multiplier = contrast != 0 ? kContrastMultiplier[contrast + 20] : 1024;
    const int32_t addend = contrast != 0 ? kContrastAddend[contrast + 20] : 0;
    ForEachPixel(rowBytes, row, [&](uint8_t* p) {
        const ToneParts& r = tables[0][p[0]];
        const ToneParts& g = tables[1][p[1]];
        const ToneParts& b = tables[2][p[2]];
        int32_t y = r.luma + g.luma + b.luma;
        if (brightness != 0) y = std::clamp(y + lift, 0, kMaxLuma);
        // The luma is never negative before the contrast, so only a contrast makes it so.
        y = std::max(y * multiplier + addend, 0);
        p[0] = ClampToByte((y + r.red + g.red + b.red) >> 17);
        p[1] = ClampToByte((y + r.green + g.green + b.green) >> 17);
        p[2] = ClampToByte((y + r.blue + g.blue + b.blue) >> 17);
    });
}

}  // namespace filter
