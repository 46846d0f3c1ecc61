/*
 * Reference helpers for the dialog tests. PagePassAdjusted runs a whole picture through the
 * filter's open, preference, page and close calls. AreaRows and RowsFrom turn bitmap data into
 * top-down rows of red, green, blue.
 */
#include "page_pass_reference.h"

#include <stdexcept>

namespace filter_test {

std::vector<uint8_t> PagePassAdjusted(const FilterEntryPoints& api, FilterSettings settings,
                                      std::vector<uint8_t> rgb, int32_t width, int32_t height) {
    int16_t err = 0;
    FilterHandle* handle = api.open(&err);
    // The settings are marked as a full record with the expected tag, and colour matching is
    // switched off for the pass.
    settings.recordSize = FILTER_SETTINGS_SIZE;
    settings.recordTag = FILTER_SETTINGS_TAG;
    settings.colorMatching = 0;
    int32_t size = sizeof settings;
    // Each step runs only if the previous one returned true; filterDo changes rgb in place, and
    // settings and rgb are the caller's copies.
    const bool done = handle &&
                      api.preference(handle, FILTER_PREF_SET, 0, &settings, &size, &err) &&
                      api.initpage(handle, width, height, 0, &err) &&
                      api.filterDo(handle, rgb.data(), 0, 0, 0, 0, &err);
    // The handle is closed and freed even when a step failed, before the error is thrown.
    if (handle) {
        api.close(handle);
        api.disposPtr(handle);
    }
    if (!done) throw std::runtime_error("the page pass failed");
    return rgb;
}

std::vector<uint8_t> AreaRows(const filter::AreaPicture& area) {
    const int32_t width = area.header.biWidth;
    const int32_t rows = area.header.biHeight;
    // Rows are stored bottom-up as blue, green, red, padded to four bytes; too little data gives
    // an empty result.
    const size_t stride = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    std::vector<uint8_t> rgb;
    if (area.bits.size() < stride * rows) return rgb;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = area.bits.data() + (rows - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return rgb;
}

std::vector<uint8_t> RowsFrom(const std::vector<uint8_t>& rgb, int32_t width, int32_t first) {
    // Drops the first `first` rows of unpadded three-byte pixels.
    return std::vector<uint8_t>(rgb.begin() + 3 * static_cast<size_t>(width) * first, rgb.end());
}

}  // namespace filter_test
