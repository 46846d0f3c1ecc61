/*
 * Reads a 24-bit BMP into the preview buffer. ReadLayout checks the signature, pixel offset, size
 * range and bit depth from the two headers. ReadPreviewBitmap then reads the stored rows through a
 * ReadAt callback into a temporary block and converts them into top-down RGB.
 * ReadPreviewBitmapFile supplies that callback over a Windows file, so the parsing itself only
 * asks for bytes at offsets.
 */
#include "PreviewBitmapReader.h"

#include "DibRows.h"
#include "FileHandle.h"
#include "ModuleMemory.h"
#include "PreviewImage.h"

namespace filter {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr int32_t kMinWidth = 120;
constexpr int32_t kMinHeight = 90;

// Little-endian field readers that work on any host byte order.
uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Little32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// What the headers say, once checked.
struct Layout {
    uint32_t pixelOffset;
    uint32_t width;
    uint32_t height;
    uint32_t stride;  // bytes of a stored row, padded to a multiple of 4
};

bool ReadLayout(const ReadAt& file, Layout& layout) {
    uint8_t head[kFileHeaderBytes + kInfoHeaderBytes];
    // Only the 14-byte file header is read first, so a short file or one not starting with 'BM' is
    // refused before anything else.
    if (!file(0, kFileHeaderBytes, head) || head[0] != 'B' || head[1] != 'M') return false;
    layout.pixelOffset = Little32(head + 10);
    // The pixels may not start inside the 54 header bytes.
    if (layout.pixelOffset < sizeof head) return false;
    if (!file(kFileHeaderBytes, kInfoHeaderBytes, head + kFileHeaderBytes)) return false;
    const uint8_t* info = head + kFileHeaderBytes;
    // Read as signed, so a negative height falls below the minimum and is refused.
    const auto width = static_cast<int32_t>(Little32(info + 4));
    const auto height = static_cast<int32_t>(Little32(info + 8));
    // The smallest accepted picture is the area's 120 x 90. The upper limits bound the buffer the
    // caller must provide.
    if (width < kMinWidth || width > static_cast<int32_t>(kPreviewMaxWidth)) return false;
    if (height < kMinHeight || height > static_cast<int32_t>(kPreviewMaxHeight)) return false;
    if (Little16(info + 14) != 24) return false;
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height);
    // For example, width 150 has 450 bytes of pixels, padded to a stride of 452.
    layout.stride = static_cast<uint32_t>(DibStride(width));
    return true;
}

}  // namespace

bool ReadPreviewBitmap(const ReadAt& file, uint8_t* pixels, uint32_t& width, uint32_t& height) {
    Layout layout{};
    if (!ReadLayout(file, layout)) return false;
    // At most 1920 x 480 bytes: the stride of 640 pixels is 1920.
    const uint32_t bytes = layout.stride * layout.height;
    // A temporary module block for the stored rows, freed on both outcomes below.
    auto* stored = static_cast<uint8_t*>(AllocModuleBlock(bytes));
    if (!stored) return false;
    const bool read = file(layout.pixelOffset, bytes, stored);
    // Bottom-up blue, green, red rows become top-down red, green, blue rows.
    if (read)
        DibToRgb(stored, static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height),
                 pixels);
    // Freed before the result is checked. pixels is written only after a full read.
    FreeModuleBlock(stored);
    if (!read) return false;
    // The caller's width and height change only on success.
    width = layout.width;
    height = layout.height;
    return true;
}

bool ReadPreviewBitmapFile(const char* path, uint8_t* pixels, uint32_t& width, uint32_t& height) {
    // Opened read-only, with no sharing while it is read.
    FileHandle file(
        CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    const ReadAt readAt = [&file](uint32_t offset, uint32_t count, uint8_t* into) {
        // Each read seeks first, so the reads need not come in file order.
        if (SetFilePointer(file.get(), static_cast<LONG>(offset), nullptr, FILE_BEGIN) != offset)
            return false;
        DWORD read = 0;
        // A short read counts as a failure, so a truncated file is refused.
        return ReadFile(file.get(), into, count, &read, nullptr) && read == count;
    };
    return ReadPreviewBitmap(readAt, pixels, width, height);
}

}  // namespace filter
