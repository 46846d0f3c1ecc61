// The nine adjustment values that the colour adjustment dialog edits apart from its working
// settings: they reach the settings only when the dialog's OK is accepted.
#pragma once

#include <FilterInterface.h>

namespace filter {

struct AdjustmentValues {
    int32_t gamma;  // gamma x 100
    int32_t brightness;
    int32_t contrast;
    int32_t saturation;
    int32_t cyanRed;
    int32_t magentaGreen;
    int32_t yellowBlue;
    int32_t amount;  // unsharp mask amount in percent
    int32_t threshold;
};

inline AdjustmentValues TakeAdjustmentValues(const FilterSettings& s) {
    return {s.gamma,        s.brightness, s.contrast, s.saturation, s.cyanRed,
            s.magentaGreen, s.yellowBlue, s.amount,   s.threshold};
}

inline void PutAdjustmentValues(const AdjustmentValues& v, FilterSettings& s) {
    s.gamma = v.gamma;
    s.brightness = v.brightness;
    s.contrast = v.contrast;
    s.saturation = v.saturation;
    s.cyanRed = v.cyanRed;
    s.magentaGreen = v.magentaGreen;
    s.yellowBlue = v.yellowBlue;
    s.amount = v.amount;
    s.threshold = v.threshold;
}

}  // namespace filter
