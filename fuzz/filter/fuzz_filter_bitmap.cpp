// Feeds arbitrary files to the reader of the colour adjustment dialog's sample pictures, then
// crops what it accepts, as loading a picture does.
#include <cstdint>
#include <cstring>
#include <vector>

#include "PreviewBitmapReader.h"
#include "PreviewCrop.h"
#include "PreviewImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> picture(filter::kPreviewBufferBytes);
    const filter::ReadAt file = [&](uint32_t offset, uint32_t count, uint8_t* into) {
        if (offset > size || count > size - offset) return false;
        std::memcpy(into, data + offset, count);
        return true;
    };
    uint32_t width = 0;
    uint32_t height = 0;
    if (filter::ReadPreviewBitmap(file, picture.data(), width, height))
        filter::CropToFourThree(picture.data(), width, height);
    return 0;
}
