// A recording resize library for the preview's resize: each call is logged by name, any call can
// be made to fail, and the reported size can be set. Its resize takes the nearest source pixel.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LibraryBinding.h"

namespace filter_test {

struct FakeResize {
    std::vector<std::string> calls;
    std::string failing;                                // the call that fails, by name
    std::optional<std::pair<int32_t, int32_t>> report;  // the size GetImageSize reports
};

// The fake that the binding's functions act on.
FakeResize& Resize();
// A binding of the fake's functions; resets the fake.
filter::ResizeBinding FakeResizeBinding();

// What the fake makes of a picture: nearest source pixels, width `target`, height in proportion.
std::vector<uint8_t> NearestResize(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                                   int32_t target, int32_t& newHeight);

}  // namespace filter_test
