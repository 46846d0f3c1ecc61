// The upper sample area's picture: the adjustments of the page pass (tone and colour stages,
// then the unsharp mask), each behind its switch, with the dialog's working values. Colour
// matching is never applied to it.
#pragma once

#include <cstdint>

#include "AdjustmentValues.h"

namespace filter {

// Adjusts `height` top-down rows of 3 x `width` bytes in place, with the switches of `working`
// and the values `v`; values outside the dialog's ranges go through the same limited operations
// as on a page.
void AdjustPicture(const FilterSettings& working, const AdjustmentValues& v, uint8_t* rgb,
                   int32_t width, int32_t height);

}  // namespace filter
