// The colour adjustment dialog's sample picture: a user's picture of at most 640 x 480 pixels,
// 3 bytes per pixel in the order red, green, blue, rows of 3 x width bytes back to back, top
// row first, in one buffer of the largest size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace filter {

inline constexpr uint32_t kPreviewMaxWidth = 640;
inline constexpr uint32_t kPreviewMaxHeight = 480;
inline constexpr size_t kPreviewBufferBytes = size_t{kPreviewMaxWidth} * kPreviewMaxHeight * 3;
// The width of the dialog's sample areas, which a loaded picture is resized to.
inline constexpr int32_t kPreviewAreaWidth = 120;
inline constexpr int32_t kPreviewAreaHeight = 90;

struct PreviewImage {
    uint8_t* pixels;  // kPreviewBufferBytes
    uint32_t width;
    uint32_t height;
    bool loaded;  // a user's picture has been loaded while the dialog runs
};

}  // namespace filter
