// The nine rows of the colour adjustment dialog, in their order: each row's edit box, slider,
// range and working value. The controls' numbers follow no pattern, so everything that walks
// the rows walks this table.
#pragma once

#include <windows.h>

#include <array>

#include "AdjustmentValues.h"
#include "ResourceIds.h"

namespace filter {

struct AdjustmentRow {
    WORD edit;
    WORD slider;
    int32_t min;
    int32_t max;
    int32_t AdjustmentValues::*value;
    bool gamma;  // shown and read as gamma text
};

inline constexpr std::array<AdjustmentRow, 9> kAdjustmentRows{{
    {kGammaEdit, kGammaSlider, 30, 300, &AdjustmentValues::gamma, true},
    {kBrightnessEdit, kBrightnessSlider, -20, 20, &AdjustmentValues::brightness, false},
    {kContrastEdit, kContrastSlider, -20, 20, &AdjustmentValues::contrast, false},
    {kSaturationEdit, kSaturationSlider, -20, 20, &AdjustmentValues::saturation, false},
    {kCyanRedEdit, kCyanRedSlider, -20, 20, &AdjustmentValues::cyanRed, false},
    {kMagentaGreenEdit, kMagentaGreenSlider, -20, 20, &AdjustmentValues::magentaGreen, false},
    {kYellowBlueEdit, kYellowBlueSlider, -20, 20, &AdjustmentValues::yellowBlue, false},
    {kAmountEdit, kAmountSlider, 25, 325, &AdjustmentValues::amount, false},
    {kThresholdEdit, kThresholdSlider, 0, 20, &AdjustmentValues::threshold, false},
}};

// The first seven rows belong to the colour adjustment, the last two to the unsharp mask.
inline constexpr size_t kFirstUnsharpRow = 7;

}  // namespace filter
