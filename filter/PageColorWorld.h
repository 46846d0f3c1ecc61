// The page's colour world, built through the colour matching library from the input and the
// output profile of the settings.
#pragma once

#include "FilterHandle.h"

namespace filter {

// The colour world for `inComponents` and `outComponents` (3 for RGB, 4 for CMYK), or null with
// *err set: 1006 when matching is off or a path is empty, 1005 when a profile does not open or
// is of another colour space, 1000 when the world is not created. On success *err is 0.
ColorWorldHandle CreatePageColorWorld(FilterHandle& handle, int32_t inComponents,
                                      int32_t outComponents, int16_t& err);

// Disposes of the handle's colour world when there is one and clears it.
void DisposePageColorWorld(FilterHandle& handle);

// Converts `lines` rows of `pageWidth` pixels at `data` in place through the colour world;
// false when the library reports that it could not (its world was not built, for one), so that
// the page is not printed with unconverted colours as if all went well.
bool MatchBand(FilterHandle& handle, int32_t lines, uint8_t* data);

}  // namespace filter
