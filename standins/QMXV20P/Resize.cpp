/*
 * Resizes an interleaved 8-bit image by area averaging, done separably. AxisTaps gives each output
 * column or row the source indices it overlaps and their weights. A first pass applies the column
 * taps to every source line, into a buffer of doubles. A second pass applies the row taps down
 * that buffer and rounds only once, at the end.
 */
#include "Resize.h"

#include <algorithm>
#include <cmath>

namespace resize {
namespace {

struct Tap {
    int32_t index;
    double weight;
};

// For each of `target` output positions, the source positions it covers and their shares.
std::vector<std::vector<Tap>> AxisTaps(int32_t source, int32_t target) {
    std::vector<std::vector<Tap>> taps(target);
    // Output i covers the source span from i*scale to (i+1)*scale; 3 source pixels into 2 give
    // scale 1.5, so output 0 takes pixel 0 at weight 1/1.5 and half of pixel 1 at 0.5/1.5, and
    // output 1 takes the mirror.
    const double scale = static_cast<double>(source) / target;
    for (int32_t i = 0; i < target; ++i) {
        const double begin = i * scale;
        const double end = (i + 1) * scale;
        const int32_t last = std::min(source - 1, static_cast<int32_t>(std::ceil(end)) - 1);
        for (int32_t j = static_cast<int32_t>(begin); j <= last; ++j) {
            const double overlap = std::min<double>(j + 1, end) - std::max<double>(j, begin);
            // Dividing by scale makes each output's weights add up to 1.
            if (overlap > 0) taps[i].push_back({j, overlap / scale});
        }
    }
    return taps;
}

}  // namespace

std::vector<uint8_t> AreaResize(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                                int32_t bytesPerPixel, int32_t targetWidth, int32_t targetHeight) {
    const auto columns = AxisTaps(sourceWidth, targetWidth);
    const auto rows = AxisTaps(sourceHeight, targetHeight);
    const size_t rowValues = static_cast<size_t>(targetWidth) * bytesPerPixel;

    // Across first, into a row of values per source line; then down.
    std::vector<double> across(rowValues * sourceHeight, 0.0);
    for (int32_t y = 0; y < sourceHeight; ++y) {
        const uint8_t* line = source + static_cast<size_t>(y) * sourceWidth * bytesPerPixel;
        double* out = &across[y * rowValues];
        for (int32_t x = 0; x < targetWidth; ++x)
            for (const Tap& t : columns[x])
                for (int32_t c = 0; c < bytesPerPixel; ++c)
                    out[x * bytesPerPixel + c] += t.weight * line[t.index * bytesPerPixel + c];
    }
    std::vector<uint8_t> result(rowValues * targetHeight);
    for (int32_t y = 0; y < targetHeight; ++y) {
        for (size_t v = 0; v < rowValues; ++v) {
            double sum = 0;
            for (const Tap& t : rows[y]) sum += t.weight * across[t.index * rowValues + v];
            // Adding 0.5 before the cast rounds to nearest, and the clamp keeps the sum in byte
            // range.
            result[y * rowValues + v] = static_cast<uint8_t>(std::clamp(sum + 0.5, 0.0, 255.0));
        }
    }
    return result;
}

}  // namespace resize
