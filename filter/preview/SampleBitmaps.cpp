/*
 * Finds a bitmap resource of the module and refuses it unless its header describes 24-bit
 * bottom-up rows, 1 to 4096 wide and 3 to 4096 high, that the resource's bytes can hold. An
 * accepted bitmap is wrapped with its header and rows, and the sample bitmap is then turned into
 * unpadded top-down red, green, blue rows.
 */
#include "SampleBitmaps.h"

#include <cstring>

#include "DibRows.h"
#include "ResourceIds.h"

namespace filter {

std::optional<AreaPicture> BitmapResource(HINSTANCE instance, WORD id) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_BITMAP);
    if (!found) return std::nullopt;
    const DWORD size = SizeofResource(instance, found);
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(instance, found)));
    BITMAPINFOHEADER header;
    if (!data || size < sizeof header) return std::nullopt;
    std::memcpy(&header, data, sizeof header);
    // The row check runs only after the resource is shown to hold the header, so the unsigned
    // difference cannot wrap. For example, 120 x 90 needs 360 x 90 = 32400 bytes after the header.
    if (header.biBitCount != 24 || header.biWidth <= 0 || header.biHeight <= 2 ||
        header.biWidth > 4096 || header.biHeight > 4096 ||
        size - sizeof header < DibStride(header.biWidth) * header.biHeight)
        return std::nullopt;
    return AreaFromPackedDib(header, data + sizeof header);
}

std::optional<RgbPicture> SamplePicture(HINSTANCE instance) {
    auto sample = BitmapResource(instance, kSampleBitmap);
    if (!sample) return std::nullopt;
    RgbPicture picture{{}, sample->header.biWidth, sample->header.biHeight};
    picture.pixels.resize(3 * static_cast<size_t>(picture.width) * picture.height);
    DibToRgb(sample->bits.data(), picture.width, picture.height, picture.pixels.data());
    return picture;
}

}  // namespace filter
