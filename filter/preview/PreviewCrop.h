// Crops a picture in place to the 4:3 shape of the dialog's sample areas, keeping its middle.
#pragma once

#include <cstdint>

namespace filter {

// `pixels` in the PreviewImage layout; a picture narrower than 4:3 loses rows at the top and
// bottom, a wider one columns at both sides. Sizes are at least 1 x 1.
void CropToFourThree(uint8_t* pixels, uint32_t& width, uint32_t& height);

}  // namespace filter
