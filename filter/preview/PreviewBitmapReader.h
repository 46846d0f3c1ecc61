// The reader of the 24-bit BMP files that a user loads as the sample picture. It trusts nothing
// in the file: the width (120..640), height (90..480, bottom-up only) and bit depth (24) are
// checked, the pixel offset must lie at or after the end of the 40-byte information header,
// and the bytes read are computed from the checked width and height, never from the file's own
// size fields, so a read never exceeds the picture buffer.
#pragma once

#include <cstdint>
#include <functional>

namespace filter {

// Reads `count` bytes at `offset` of the file into `into`; true only when all were read.
using ReadAt = std::function<bool(uint32_t offset, uint32_t count, uint8_t* into)>;

// Decodes the picture into `pixels` (PreviewImage layout, kPreviewBufferBytes) and gives its
// size; false, with `pixels` untouched, when the file is refused.
bool ReadPreviewBitmap(const ReadAt& file, uint8_t* pixels, uint32_t& width, uint32_t& height);

// The same from a file, opened for reading without sharing.
bool ReadPreviewBitmapFile(const char* path, uint8_t* pixels, uint32_t& width, uint32_t& height);

}  // namespace filter
