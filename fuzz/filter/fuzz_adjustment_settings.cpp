// Feeds arbitrary adjustment settings files to their reader, then adjusts a small picture with
// whatever values it took over, as the dialog's preview does.
#include <cstdint>
#include <vector>

#include "AdjustedPicture.h"
#include "AdjustmentSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kWidth = 16;
    constexpr int32_t kHeight = 8;
    FilterSettings working{};
    filter::AdjustmentValues values{100, 0, 0, 0, 0, 0, 0, 130, 10};
    if (!filter::DecodeAdjustmentSettings(data, size, working, values)) return 0;
    std::vector<uint8_t> picture(3 * kWidth * kHeight);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 37);
    filter::AdjustPicture(working, values, picture.data(), kWidth, kHeight);
    return 0;
}
