// The colour adjustment's and the unsharp mask's formulas written out step by step, pixel by
// pixel and line by line, as the reference that the module's stages (table look-ups, sums kept
// as the window moves, rows spread over the cores) must match byte for byte.
#pragma once

#include <cstdint>

namespace filter_test {

// Brightness and contrast of every pixel of a row, through the YCbCr split and rebuild.
void BrightnessContrastFormula(int32_t rowBytes, uint8_t* row, int32_t brightness,
                               int32_t contrast);
// Saturation of every pixel of a row, through lightness, hue and saturation with divisions.
void SaturationFormula(int32_t rowBytes, uint8_t* row, int32_t saturation);
// The unsharp mask streaming the image through its window of five lines.
void UnsharpMaskFormula(uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                        int32_t amount);

}  // namespace filter_test
