// The colour adjustment's two stages over rows of 3-byte pixels, shared by the page pass and the
// adjustment dialog's preview so that both adjust a picture the same way: the tone stage (gamma,
// brightness and contrast) and the colour stage (saturation and the three colour balances). The
// page pass matches colours between them; the preview runs them back to back.
#pragma once

#include <cstdint>

#include "FilterInterface.h"

namespace filter {

// `rows` rows of 3 x `width` bytes back to back at `pixels`, with the values of `s`.
void ToneStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows);
void ColourStage(const FilterSettings& s, uint8_t* pixels, int32_t width, int32_t rows);

}  // namespace filter
