// Opening, closing and disposing of filter handles, and the page bracket calls.
#include <cstring>

#include "FilterHandle.h"
#include "ModuleMemory.h"
#include "PageColorWorld.h"

using namespace filter;

namespace filter {
namespace {

void ReleaseLibraries(FilterHandle& handle) {
    ReleaseResizeLibrary(handle.resizeBinding);
    ReleaseColorMatchLibrary(handle.colorMatchBinding);
    ReleaseImageProcessingLibrary(handle.imageProcessingBinding);
}

// Binds the three libraries in order; on a failure those bound before are released again and
// the code of the library that failed is returned.
int16_t BindLibraries(FilterHandle& handle) {
    if (!BindResizeLibrary(handle.resizeBinding)) return FILTER_ERROR_RESIZE_LIBRARY;
    int16_t code = FILTER_OK;
    if (!BindColorMatchLibrary(handle.colorMatchBinding))
        code = FILTER_ERROR_COLOR_LIBRARY;
    else if (!BindImageProcessingLibrary(handle.imageProcessingBinding))
        code = FILTER_ERROR_IMAGE_LIBRARY;
    if (code != FILTER_OK) ReleaseLibraries(handle);
    return code;
}

}  // namespace
}  // namespace filter

WINPLAT_EXPORT FilterHandle* WINAPI plugin_filter_open(int16_t* err) {
    auto* handle = static_cast<FilterHandle*>(AllocModuleBlock(sizeof(FilterHandle)));
    if (!handle) {
        Report(err, FILTER_ERROR_MEMORY, 0);
        return nullptr;
    }
    std::memset(handle, 0, sizeof *handle);
    if (int16_t code = BindLibraries(*handle); code != FILTER_OK) {
        FreeModuleBlock(handle);
        Report(err, code, 0);
        return nullptr;
    }
    handle->colorWorld = nullptr;
    ResetFilterSettings(*handle);
    Report(err, FILTER_OK, 1);
    return handle;
}

// The record stays allocated until plugin_filter_disposPtr; a closed handle holds no library.
WINPLAT_EXPORT void WINAPI plugin_filter_close(FilterHandle* handle) {
    if (!handle) return;
    DisposePageColorWorld(*handle);
    ReleaseLibraries(*handle);
    std::memset(handle, 0, sizeof *handle);
    ResetFilterSettings(*handle);
}

WINPLAT_EXPORT int32_t WINAPI plugin_filter_startpage(FilterHandle* handle, int16_t* err) {
    if (!handle || handle->pageWidth == 0 || handle->pageHeight == 0)
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    return Report(err, FILTER_OK, 1);
}

WINPLAT_EXPORT int32_t WINAPI plugin_filter_endpage(FilterHandle*, int16_t* err) {
    return Report(err, FILTER_OK, 1);
}

WINPLAT_EXPORT int32_t WINAPI plugin_filter_freepage(FilterHandle* handle, int16_t* err) {
    if (!handle) return Report(err, FILTER_ERROR_ARGUMENT, 0);
    DisposePageColorWorld(*handle);
    return Report(err, FILTER_OK, 1);
}

WINPLAT_EXPORT void WINAPI plugin_filter_disposPtr(void* block) {
    FreeModuleBlock(block);
}
