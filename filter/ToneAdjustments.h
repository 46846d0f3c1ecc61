// Row operations of the colour adjustment. Each works in place on one row of 3-byte pixels,
// byte 0 red, byte 1 green, byte 2 blue, and visits whole pixels only; a length of 0 or less
// leaves the row unchanged.
#pragma once

#include <array>
#include <cstdint>

namespace filter {

// A table from a byte value to a byte value.
using ByteLut = std::array<uint8_t, 256>;

// The gamma table of `gamma` (gamma x 100): T[i] = pow(i, g) / pow(255, g) x 255, truncated.
ByteLut BuildGammaLut(uint16_t gamma);
// Replaces bytes 0, 1 and 2 of every pixel by their entry of `lut`.
void ApplyRgbLut(int32_t rowBytes, uint8_t* row, const ByteLut& lut);
void ApplyGamma(int32_t rowBytes, uint8_t* row, uint16_t gamma);

// Brightness and contrast on the luma in fixed point; values outside -20..20 count as the
// nearest end of that range.
void AdjustBrightnessContrast(int32_t rowBytes, uint8_t* row, int32_t brightness, int32_t contrast);

// What each byte value of bytes 0, 1 and 2 adds to the luma of brightness and contrast and to
// the sums that rebuild the three bytes from it.
struct ToneParts {
    int32_t luma, red, green, blue;
};
using ToneTables = std::array<std::array<ToneParts, 256>, 3>;
// The entries of each byte value after `gamma`: the gamma table and brightness and contrast in
// one pass.
void BuildToneTables(ToneTables& tables, const ByteLut& gamma);
// ApplyRgbLut with the tables' gamma, then AdjustBrightnessContrast.
void AdjustTone(int32_t rowBytes, uint8_t* row, const ToneTables& tables, int32_t brightness,
                int32_t contrast);

// Saturation through lightness, hue and saturation in fixed point; a value outside -20..20
// turns every pixel grey at its lightness.
void AdjustSaturation(int32_t rowBytes, uint8_t* row, int32_t saturation);
// The colour balance table of `value` (-20..20, values outside count as the nearest end).
void BuildBalanceLut(ByteLut& table, int32_t value);
// Channel 1, 2 or 3 replaces byte 0, 1 or 2 of every pixel by its entry of `table`; any other
// channel changes nothing.
void ApplyChannelLut(int32_t channel, int32_t rowBytes, uint8_t* row, const ByteLut& table);

// The two levels that rebuild a pixel after the saturation split.
struct ColourLevels {
    int16_t p, q;
};
// The tables of saturation and the three balances for one setting: the balance tables and, when
// saturation is not 0, the levels of every maximum m and minimum n (n <= m) of a pixel's bytes
// at entry 256 m + n.
struct ColourTables {
    void Set(int32_t saturation, int32_t cyanRed, int32_t magentaGreen, int32_t yellowBlue);
    bool saturate;
    ByteLut red, green, blue;
    std::array<ColourLevels, 256 * 256> levels;
};
// AdjustSaturation when the tables saturate, then bytes 0, 1 and 2 of every pixel through the
// balance tables, in one pass over the row.
void AdjustColour(int32_t rowBytes, uint8_t* row, const ColourTables& tables);

}  // namespace filter
