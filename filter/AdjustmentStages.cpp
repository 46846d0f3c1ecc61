#include "AdjustmentStages.h"

#include <cstddef>

#include "ToneAdjustments.h"

namespace filter {
namespace {

uint8_t* Row(uint8_t* pixels, int32_t width, int32_t y) {
    return pixels + static_cast<size_t>(y) * 3 * static_cast<size_t>(width);
}

}  // namespace

// The gamma table depends only on its value, so it is built once for all rows.
void ToneStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows) {
    const ByteLut gamma = BuildGammaLut(static_cast<uint16_t>(s.gamma));
    const int32_t rowBytes = 3 * width;
    for (int32_t y = 0; y < rows; ++y) {
        ApplyRgbLut(rowBytes, Row(pixels, width, y), gamma);
        AdjustBrightnessContrast(rowBytes, Row(pixels, width, y), s.brightness, s.contrast);
    }
}

// Likewise the balance tables.
void ColourStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows) {
    ByteLut red, green, blue;
    BuildBalanceLut(red, s.cyanRed);
    BuildBalanceLut(green, s.magentaGreen);
    BuildBalanceLut(blue, s.yellowBlue);
    const int32_t rowBytes = 3 * width;
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* row = Row(pixels, width, y);
        if (s.saturation != 0) AdjustSaturation(rowBytes, row, s.saturation);
        ApplyChannelLut(1, rowBytes, row, red);
        ApplyChannelLut(2, rowBytes, row, green);
        ApplyChannelLut(3, rowBytes, row, blue);
    }
}

}  // namespace filter
