// The record behind a filter handle. Callers see it only as an opaque pointer; it lives in a
// module memory block from plugin_filter_open to plugin_filter_disposPtr.
#pragma once

#include <cstdint>

#include "FilterInterface.h"
#include "LibraryBinding.h"

namespace filter {

// A tone table built from one table of a curve set, with the set's level.
struct CurveLut {
    int16_t levelA;
    int16_t levelB;
    uint8_t table[256];
};

// Makes a tone table map every value to itself.
inline void SetIdentityTable(uint8_t (&table)[256]) {
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
}

inline constexpr int kCurveCount = 5;

}  // namespace filter

// Global: the interface names it as the opaque handle type.
struct FilterHandle {
    int32_t pageWidth;  // a region pass leaves the region width here
    int32_t pageHeight;
    int32_t swapRedBlue;
    FilterSettings settings;
    ColorWorldHandle colorWorld;
    filter::CurveLut lutArea1[filter::kCurveCount];
    filter::CurveLut lutArea2[filter::kCurveCount];
    filter::ResizeBinding resizeBinding;
    filter::ColorMatchBinding colorMatchBinding;
    filter::ImageProcessingBinding imageProcessingBinding;
};

namespace filter {

// Gives the handle its default settings and identity tone tables; the page size, the colour
// world, the bindings and the tables' levels stay as they are.
void ResetFilterSettings(FilterHandle& handle);

// Writes `code` when the caller gave an error slot, and returns `result`.
inline int32_t Report(int16_t* err, int16_t code, int32_t result) {
    if (err) *err = code;
    return result;
}

}  // namespace filter
