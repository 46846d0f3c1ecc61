/*
 * Applies the dialog's working values to a copy of the settings, then runs the enabled stages on
 * the pixels in place.
 */
#include "AdjustedPicture.h"

#include "AdjustmentStages.h"
#include "UnsharpMask.h"

namespace filter {

void AdjustPicture(const FilterSettings& working, const AdjustmentValues& v, uint8_t* rgb,
                   int32_t width, int32_t height) {
    // A local copy, so the caller's settings keep their own values.
    FilterSettings s = working;
    PutAdjustmentValues(v, s);
    if (s.colorAdjust == 1) {
        ToneStage(s, rgb, width, height);
        ColourStage(s, rgb, width, height);
    }
    if (s.unsharpMask == 1) UnsharpMask(rgb, width, height, s.threshold, s.amount);
}

}  // namespace filter
