// Resizes the sample picture in place through the resize library QMXV20P, the library's only
// call site. Any step that fails leaves the picture as it was.
#pragma once

#include <cstdint>

#include "LibraryBinding.h"

namespace filter {

// `pixels` in the PreviewImage layout (kPreviewBufferBytes). The library's reported size is
// taken only when it fits the source (0 < width <= source width, 2 < height <= source height),
// since the result goes back into the source's place and the areas leave out two rows.
void ResizePreviewImage(const ResizeBinding& library, uint8_t* pixels, uint32_t& width,
                        uint32_t& height, int32_t targetWidth);

}  // namespace filter
