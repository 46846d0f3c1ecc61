// The image parameter block that the module holds from its load until a caller sets one.
#pragma once

#include <ImageParam.h>

namespace filter {

// Every panel's energy table rises through (0, 0), (32, 300), (128, 464) and (255, 717),
// linear in between; every other field, the switches, sizes and grey flag included, is 0.
ImageParam MakeDefaultImageParam();

}  // namespace filter
