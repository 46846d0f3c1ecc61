// The ink-plane entry points: a page image turned into three inverted ink planes for the image
// processing library, the planes' averages, and the module's own image parameter block.
#include <algorithm>
#include <cstring>

#include "DefaultImageParam.h"
#include "FilterHandle.h"
#include "ModuleMemory.h"

using namespace filter;

namespace filter {
namespace {

constexpr size_t kImageParamSize = sizeof(ImageParam);
static_assert(kImageParamSize == 16384);

ImageParam moduleImageParam = MakeDefaultImageParam();

// Byte 0 of a pixel is blue here, byte 2 red.
void MakeGreyImage(const uint8_t* image, uint8_t* grey, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = image + 3 * i;
        const double v = 0.587 * p[1] + 0.114 * p[0] + 0.299 * p[2];
        std::memset(grey + 3 * i, static_cast<uint8_t>(v), 3);
    }
}

void TurnHalfRound(const uint8_t* image, uint8_t* turned, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(turned + 3 * i, image + 3 * (pixels - 1 - i), 3);
}

// Plane 0 from byte 2, plane 1 from byte 1, plane 2 from byte 0, each inverted.
void SplitInkPlanes(const uint8_t* image, uint8_t* planes, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        planes[i] = static_cast<uint8_t>(255 - image[3 * i + 2]);
        planes[pixels + i] = static_cast<uint8_t>(255 - image[3 * i + 1]);
        planes[2 * pixels + i] = static_cast<uint8_t>(255 - image[3 * i]);
    }
}

// The work buffers of one call, released together.
struct WorkBuffers {
    void* grey = nullptr;
    void* turned = nullptr;
    void* planes = nullptr;
    ~WorkBuffers() {
        FreeModuleBlock(grey);
        FreeModuleBlock(turned);
        FreeModuleBlock(planes);
    }
};

}  // namespace
}  // namespace filter

WINPLAT_EXPORT int32_t WINAPI plugin_filter_do2(FilterHandle* handle, const uint8_t* image,
                                                uint16_t* out, ULONG_PTR, ULONG_PTR,
                                                const ImageParam* param, int32_t rotate,
                                                int16_t* err) {
    // The library reads the image size from the block: it must not be larger than the page.
    if (!handle || !image || !out || !param || !handle->imageProcessingBinding.bound ||
        handle->pageWidth <= 0 || handle->pageHeight <= 0 ||
        param->imageWidth > handle->pageWidth || param->imageHeight > handle->pageHeight)
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    const size_t pixels = static_cast<size_t>(handle->pageWidth) * handle->pageHeight;
    const size_t imageBytes = 3 * pixels;
    WorkBuffers work;
    const uint8_t* source = image;
    if (param->greyFlag == 1) {
        work.grey = AllocModuleBlock(imageBytes);
        if (!work.grey) return Report(err, FILTER_ERROR_MEMORY, 0);
        MakeGreyImage(source, static_cast<uint8_t*>(work.grey), pixels);
        source = static_cast<const uint8_t*>(work.grey);
    }
    if (rotate == 1) {
        work.turned = AllocModuleBlock(imageBytes);
        if (!work.turned) return Report(err, FILTER_ERROR_MEMORY, 0);
        TurnHalfRound(source, static_cast<uint8_t*>(work.turned), pixels);
        source = static_cast<const uint8_t*>(work.turned);
    }
    work.planes = AllocModuleBlock(imageBytes);
    if (!work.planes) return Report(err, FILTER_ERROR_MEMORY, 0);
    auto* planes = static_cast<uint8_t*>(work.planes);
    SplitInkPlanes(source, planes, pixels);
    std::memcpy(&moduleImageParam, param, kImageParamSize);
    handle->imageProcessingBinding.ImageProcessing(planes, out, &moduleImageParam);
    return Report(err, FILTER_OK, 1);
}

// A zero width or height has no averages to compute: the library is not called.
WINPLAT_EXPORT int32_t WINAPI plugin_filter_ImageAvrCalc(FilterHandle* handle,
                                                         const uint8_t* planes, int32_t width,
                                                         int32_t height, uint8_t* out,
                                                         int16_t* err) {
    if (!handle || !planes || !out || !handle->imageProcessingBinding.bound)
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    const auto w = static_cast<uint16_t>(width);
    const auto h = static_cast<uint16_t>(height);
    if (w != 0 && h != 0) handle->imageProcessingBinding.ImageAvrCalc(planes, w, h, out);
    return Report(err, FILTER_OK, 1);
}

WINPLAT_EXPORT void WINAPI plugin_filter_setImageParam(ULONG_PTR, uint32_t size,
                                                       const void* source) {
    std::memset(&moduleImageParam, 0, kImageParamSize);
    if (source) std::memcpy(&moduleImageParam, source, std::min<size_t>(size, kImageParamSize));
}

WINPLAT_EXPORT void WINAPI plugin_filter_getImageParam(ULONG_PTR, void* destination) {
    if (destination) std::memcpy(destination, &moduleImageParam, kImageParamSize);
}
