// The page pass: plugin_filter_initpage prepares a handle for a page, plugin_filter_do runs the
// page (or a region of it) through gamma, brightness and contrast, colour matching, saturation,
// colour balance and the unsharp mask, in this order, each behind its switch.
#include <climits>
#include <cstring>
#include <utility>

#include "AdjustmentStages.h"
#include "FilterHandle.h"
#include "ModuleMemory.h"
#include "PageColorWorld.h"
#include "UnsharpMask.h"

using namespace filter;

namespace filter {
namespace {

constexpr int32_t kBytesPerPixel = 3;
constexpr uint32_t kMinRegionHeight = 2;  // the two white rows at the top of a region pass
constexpr uint32_t kMaxRegionHeight = 4096;

void BuildCurveLuts(CurveLut (&area)[kCurveCount], int32_t on, const CurveSet& set, int16_t level) {
    for (int k = 0; k < kCurveCount; ++k) {
        if (on == 1) {
            std::memcpy(area[k].table, set.curveTables[k], sizeof area[k].table);
            area[k].levelA = area[k].levelB = level;
        } else {
            SetIdentityTable(area[k].table);
        }
    }
}

void SwapRedBlue(uint8_t* image, int64_t pixels) {
    for (int64_t i = 0; i < pixels; ++i) std::swap(image[3 * i], image[3 * i + 2]);
}

// The rows that one pass works on: the page itself or a band copied out of a region of it.
struct Area {
    uint8_t* data;
    int32_t width;  // pixels
    int32_t rows;
    int32_t RowBytes() const { return kBytesPerPixel * width; }
    uint8_t* Row(int32_t y) const { return data + static_cast<size_t>(y) * RowBytes(); }
};

// Both sizes 0 mean the whole page; otherwise the region must lie inside the page and have a
// height of 2..4096 rows.
bool RegionFits(const FilterHandle& h, uint32_t width, uint32_t height, uint32_t x, uint32_t y) {
    if (width == 0 && height == 0) return true;
    if (width == 0 || height == 0) return false;
    if (height < kMinRegionHeight || height > kMaxRegionHeight) return false;
    return uint64_t{x} + width <= static_cast<uint64_t>(h.pageWidth) &&
           uint64_t{y} + height <= static_cast<uint64_t>(h.pageHeight);
}

// Gamma, brightness and contrast, matching, saturation and balance, unsharp mask; false when the
// colour match fails.
bool RunStages(FilterHandle& h, const Area& area) {
    const FilterSettings& s = h.settings;
    if (s.colorAdjust == 1) ToneStage(s, area.data, area.width, area.rows);
    // The colour matching works on the area's width: a region pass leaves it in the handle.
    h.pageWidth = area.width;
    if (s.colorMatching == 1 && h.colorWorld && !MatchBand(h, area.rows, area.data)) return false;
    if (s.colorAdjust == 1) ColourStage(s, area.data, area.width, area.rows);
    if (s.unsharpMask == 1) UnsharpMask(area.data, area.width, area.rows, s.threshold, s.amount);
    return true;
}

int32_t RegionPass(FilterHandle& h, uint8_t* image, uint32_t width, uint32_t height, uint32_t x,
                   uint32_t y, int16_t* err) {
    const size_t rowBytes = static_cast<size_t>(kBytesPerPixel) * width;
    auto* band = static_cast<uint8_t*>(AllocModuleBlock(rowBytes * height));
    if (!band) return Report(err, FILTER_ERROR_MEMORY, 0);
    size_t offsets[kMaxRegionHeight];
    for (uint32_t i = 0; i < height; ++i) {
        offsets[i] = (static_cast<size_t>(y + i) * h.pageWidth + x) * kBytesPerPixel;
        std::memcpy(band + i * rowBytes, image + offsets[i], rowBytes);
    }
    const Area area{band, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    if (!RunStages(h, area)) {
        FreeModuleBlock(band);
        return Report(err, FILTER_ERROR_PROFILE, 0);
    }
    std::memset(band, 0xFF, 2 * rowBytes);
    for (uint32_t i = 0; i < height; ++i)
        std::memcpy(image + offsets[i], band + i * rowBytes, rowBytes);
    if (!FreeModuleBlock(band)) return Report(err, FILTER_ERROR_MEMORY, 0);
    return Report(err, FILTER_OK, 1);
}

}  // namespace
}  // namespace filter

WINPLAT_EXPORT int32_t WINAPI plugin_filter_initpage(FilterHandle* handle, int32_t width,
                                                     int32_t height, int32_t swapRedBlue,
                                                     int16_t* err) {
    if (!handle || width <= 0 || height <= 0 || width > INT32_MAX / kBytesPerPixel)
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    handle->pageWidth = width;
    handle->pageHeight = height;
    handle->swapRedBlue = swapRedBlue;
    DisposePageColorWorld(*handle);
    const FilterSettings& s = handle->settings;
    BuildCurveLuts(handle->lutArea1, s.curveSet1On, s.curveSet1, s.curveSet1Level);
    BuildCurveLuts(handle->lutArea2, s.curveSet2On, s.curveSet2, s.curveSet2Level);
    if (s.colorMatching == 1) {
        int16_t code = FILTER_OK;
        handle->colorWorld = CreatePageColorWorld(*handle, 3, 3, code);
        if (!handle->colorWorld) return Report(err, code, 0);
    }
    return Report(err, FILTER_OK, 1);
}

WINPLAT_EXPORT int32_t WINAPI plugin_filter_do(FilterHandle* handle, uint8_t* image,
                                               uint32_t regionWidth, uint32_t regionHeight,
                                               uint32_t regionX, uint32_t regionY, int16_t* err) {
    if (!handle || !image || handle->pageWidth <= 0 || handle->pageHeight <= 0 ||
        !RegionFits(*handle, regionWidth, regionHeight, regionX, regionY))
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    if (handle->swapRedBlue == 1)
        SwapRedBlue(image, static_cast<int64_t>(handle->pageWidth) * handle->pageHeight);
    if (regionWidth != 0)
        return RegionPass(*handle, image, regionWidth, regionHeight, regionX, regionY, err);
    const Area page{image, handle->pageWidth, handle->pageHeight};
    if (!RunStages(*handle, page)) return Report(err, FILTER_ERROR_PROFILE, 0);
    return Report(err, FILTER_OK, 1);
}
