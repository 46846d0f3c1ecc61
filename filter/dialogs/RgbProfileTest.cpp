/*
 * Opens a profile through the bound colour matching library, compares its header's colour space
 * with the RGB signature, and closes the profile again.
 */
#include "RgbProfileTest.h"

namespace filter {
namespace {

constexpr uint32_t kRgbSpace = 0x52474220;  // 'RGB '

}  // namespace

int32_t IsRgbProfile(const char* path, const ColorMatchBinding& library) {
    if (!path || !*path) return 0;
    ProfileHandle profile = nullptr;
    if (library.SDKCMOpenProfile(path, &profile) != 0) return 0;
    ProfileHeader header{};
    library.SDKCMGetProfileHeader(&profile, &header);
    const int32_t rgb = header.colorSpace == kRgbSpace ? 1 : 0;
    // Reached on both outcomes once the profile has opened.
    library.SDKCMCloseProfile(&profile);
    return rgb;
}

}  // namespace filter
