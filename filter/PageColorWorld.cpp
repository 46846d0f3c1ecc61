/*
 * Builds, uses and disposes of the page's colour world through the handle's colour matching
 * binding. CreatePageColorWorld reads both profile paths from the settings, opens each profile and
 * checks its colour space against the component count, hands over the second curve set's tables
 * when that set is on, and closes both profiles before returning. The handle keeps the result in
 * colorWorld, MatchBand converts bands in place through it, and DisposePageColorWorld releases it
 * before a new page builds another.
 */
#include "PageColorWorld.h"

#include <cstring>
#include <string>

namespace filter {
namespace {

constexpr uint32_t kRgbSpace = 0x52474220;   // 'RGB '
constexpr uint32_t kCmykSpace = 0x434D594B;  // 'CMYK'

// The tone tables handed to the colour world: module-wide, as the world may keep the pointer.
uint8_t curveTable[kCurveCount][256];

// A path field read within its bounds; without a terminator it counts as empty.
std::string BoundedPath(const char (&field)[FILTER_PROFILE_PATH_SIZE]) {
    // The search covers the whole field, so a field with no terminator is never read past its end.
    const void* end = std::memchr(field, 0, sizeof field);
    if (!end) return {};
    return std::string(field, static_cast<const char*>(end) - field);
}

// 3 components need an RGB profile and 4 a CMYK profile; other counts pass.
bool SpaceFits(const ColorMatchBinding& cm, const ProfileHandle& profile, int32_t components) {
    ProfileHeader header{};
    // The header starts zeroed, so a header the call leaves unfilled matches neither space for 3
    // or 4 components.
    cm.SDKCMGetProfileHeader(&profile, &header);
    if (components == 3) return header.colorSpace == kRgbSpace;
    if (components == 4) return header.colorSpace == kCmykSpace;
    return true;
}

// Intents 1 and 2 pass unchanged; any other value, such as 5 or -1, becomes 0.
int32_t WorldIntent(int16_t renderingIntent) {
    return renderingIntent == 1 || renderingIntent == 2 ? renderingIntent : 0;
}

}  // namespace

ColorWorldHandle CreatePageColorWorld(FilterHandle& handle, int32_t inComponents,
                                      int32_t outComponents, int16_t& err) {
    const FilterSettings& s = handle.settings;
    const ColorMatchBinding& cm = handle.colorMatchBinding;
    // err starts at the argument error and moves on at each stage, so every early return carries
    // the code of the stage that failed.
    err = FILTER_ERROR_ARGUMENT;
    const std::string inputPath = BoundedPath(s.inputProfile);
    const std::string outputPath = BoundedPath(s.outputProfile);
    // A closed handle holds no binding to build a world with.
    if (s.colorMatching != 1 || inputPath.empty() || outputPath.empty() || !cm.bound)
        return nullptr;

    err = FILTER_ERROR_PROFILE;
    ProfileHandle input = nullptr;
    // A nonzero result means the profile did not open; nothing is open yet, so nothing needs
    // closing.
    if (cm.SDKCMOpenProfile(inputPath.c_str(), &input) != 0) return nullptr;
    if (!SpaceFits(cm, input, inComponents)) {
        cm.SDKCMCloseProfile(&input);
        return nullptr;
    }
    ProfileHandle output = nullptr;
    if (cm.SDKCMOpenProfile(outputPath.c_str(), &output) != 0) {
        cm.SDKCMCloseProfile(&input);
        return nullptr;
    }
    if (!SpaceFits(cm, output, outComponents)) {
        cm.SDKCMCloseProfile(&input);
        cm.SDKCMCloseProfile(&output);
        return nullptr;
    }

    // The curves stay null while curve set 2 is off.
    const uint8_t* curves = nullptr;
    if (s.curveSet2On == 1) {
        // The copy is taken from lutArea2, which plugin_filter_initpage builds just before it
        // creates the world; the pointer handed on covers kCurveCount x 256 contiguous bytes.
        for (int k = 0; k < kCurveCount; ++k)
            std::memcpy(curveTable[k], handle.lutArea2[k].table, sizeof curveTable[k]);
        curves = &curveTable[0][0];
    }
    ColorWorldHandle world =
        cm.SDKCMCreateColorWorld(WorldIntent(s.renderingIntent), &input, nullptr, &output, curves);
    // Both profiles are closed whether or not the world was made, so no path leaves one open.
    cm.SDKCMCloseProfile(&input);
    cm.SDKCMCloseProfile(&output);
    err = world ? FILTER_OK : FILTER_ERROR_MEMORY;
    return world;
}

void DisposePageColorWorld(FilterHandle& handle) {
    // Disposal needs a bound library; colorWorld is cleared in every case, so a second call never
    // disposes of the same world again.
    if (handle.colorWorld && handle.colorMatchBinding.bound)
        handle.colorMatchBinding.SDKCMDisposeColorWorld(handle.colorWorld);
    handle.colorWorld = nullptr;
}

bool MatchBand(FilterHandle& handle, int32_t lines, uint8_t* data) {
    const ColorMatchBinding& cm = handle.colorMatchBinding;
    // The row stride comes from the world's component counts: a width of 100 with 3 components
    // gives 300 bytes. Source and destination share data, so the band is converted in place.
    const int32_t inComponents = cm.SDKCMGetNumsOfInPixComp(handle.colorWorld);
    const int32_t outComponents = cm.SDKCMGetNumsOfOutPixComp(handle.colorWorld);
    const PixelMap source{handle.pageWidth, lines, inComponents, inComponents * handle.pageWidth,
                          data};
    PixelMap destination{handle.pageWidth, lines, outComponents, outComponents * handle.pageWidth,
                         data};
    // The library reports success with 0.
    return cm.SDKCMMatchPixelMap(handle.colorWorld, &source, &destination) == 0;
}

}  // namespace filter
