/*
 * Copies the picture into a block the size of the largest picture and lets the resize library work
 * on that copy. The result and its new size are copied back only when every library call after
 * Initialize returns zero and the reported size fits the source. Otherwise the caller's pixels and
 * size are not touched.
 */
#include "PreviewResize.h"

#include <cstring>

#include "ModuleMemory.h"
#include "PreviewImage.h"

namespace filter {
namespace {

// The calls after the library's Initialize; false at the first that fails.
bool RunResize(const ResizeBinding& q, uint8_t* work, uint32_t width, uint32_t height,
               int32_t targetWidth, int32_t& newWidth, int32_t& newHeight) {
    // The library's calls run in this order: resize type, sizes, execute, the new size, then the
    // image, and last the release of its buffers.
    if (q.SetResizeType(5) != 0) return false;
    q.SetImageSize(static_cast<int32_t>(width), static_cast<int32_t>(height), targetWidth, 1);
    // The library is handed the work block here, and GetImage later writes its result into that
    // same block.
    if (q.ResizeExecute(work, 3) != 0) return false;
    if (q.GetImageSize(&newWidth, &newHeight) != 0) return false;
    if (newWidth <= 0 || static_cast<uint32_t>(newWidth) > width || newHeight <= 2 ||
        static_cast<uint32_t>(newHeight) > height)
        return false;
    return q.GetImage(work) == 0 && q.DeleteInputBuffer() == 0 && q.DeleteOutputBuffer() == 0 &&
           q.Finish() == 0;
}

}  // namespace

void ResizePreviewImage(const ResizeBinding& library, uint8_t* pixels, uint32_t& width,
                        uint32_t& height, int32_t targetWidth) {
    if (library.Initialize() != 0) return;
    auto* work = static_cast<uint8_t*>(AllocModuleBlock(kPreviewBufferBytes));
    if (!work) return;
    // Only width x height x 3 bytes are filled, while the block has room for the largest picture.
    std::memcpy(work, pixels, size_t{3} * width * height);
    int32_t newWidth = 0;
    int32_t newHeight = 0;
    if (RunResize(library, work, width, height, targetWidth, newWidth, newHeight)) {
        width = static_cast<uint32_t>(newWidth);
        height = static_cast<uint32_t>(newHeight);
        std::memcpy(pixels, work, size_t{3} * width * height);
    }
    FreeModuleBlock(work);
}

}  // namespace filter
