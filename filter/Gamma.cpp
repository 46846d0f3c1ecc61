// The gamma curve: the exponent is gamma / 100 itself, so values above 100 darken the middle
// tones and values below brighten them.
#include <cmath>

#include "RowPixels.h"
#include "ToneAdjustments.h"

namespace filter {

ByteLut BuildGammaLut(uint16_t gamma) {
    const double g = gamma / 100.0;
    const double d = std::pow(255.0, g);
    ByteLut lut{};
    for (int i = 0; i < 256; ++i) {
        double value = std::pow(static_cast<double>(i), g) / d * 255.0;
        // A large gamma makes both powers infinite; the same curve written as a power of the
        // ratio stays finite and gives 0 below 255 and 255 at 255.
        if (!std::isfinite(value)) value = std::pow(i / 255.0, g) * 255.0;
        lut[i] = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
    }
    return lut;
}

void ApplyRgbLut(int32_t rowBytes, uint8_t* row, const ByteLut& lut) {
    ForEachPixel(rowBytes, row, [&](uint8_t* p) {
        p[0] = lut[p[0]];
        p[1] = lut[p[1]];
        p[2] = lut[p[2]];
    });
}

void ApplyGamma(int32_t rowBytes, uint8_t* row, uint16_t gamma) {
    if (rowBytes <= 0) return;
    ApplyRgbLut(rowBytes, row, BuildGammaLut(gamma));
}

}  // namespace filter
