/*
 * Implements the fixture's helpers. Generated profiles are written once into the sandbox's
 * profiles folder and are addressed by Windows path, and Windows paths are mapped back to host
 * paths. Worlds are built the way the colour filter builds them, and pixels are converted as a
 * single row through handle 1. Two free helpers build a fixed set of test pixels and count this
 * process's open descriptors on a host file.
 */
#include "fixture.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <random>

namespace colormatch::testing {

std::string ColorMatchTest::Place(const std::string& name, ProfileWriter write) {
    std::string windowsPath = "C:\\profiles\\" + name;
    std::string host = box.Root() + "/profiles/" + name;
    // The file is written only when absent, so later calls in the same sandbox reuse it, even if
    // they pass another writer.
    if (!std::filesystem::exists(host)) {
        std::filesystem::create_directories(box.Root() + "/profiles");
        write(host);
    }
    return windowsPath;
}

std::string ColorMatchTest::Profile(const std::string& name) {
    static const std::map<std::string, ProfileWriter> generated = {
        {"sRGB.icc", WriteSrgb},
        {"XV20P-00.icc", WritePrinterRgb},
        {"CMYK.icc", WriteCmyk},
        {"WideGamut.icc", WriteWideGamut},
    };
    auto found = generated.find(name);
    return found == generated.end() ? name : Place(name, found->second);
}

std::string ColorMatchTest::HostPath(const std::string& windowsPath) const {
    // Each char widens to one UTF-16 unit as it stands, which carries ASCII paths over exactly.
    return box.HostPath(std::u16string(windowsPath.begin(), windowsPath.end()));
}

ProfileHandle ColorMatchTest::Open(const std::string& windowsPath) {
    ProfileHandle profile = nullptr;
    EXPECT_EQ(cm.OpenProfile(windowsPath.c_str(), &profile), SDKCM_SUCCESS) << windowsPath;
    return profile;
}

ColorWorldHandle ColorMatchTest::World(const std::string& source, const std::string& destination,
                                       int32_t intent) {
    ProfileHandle from = Open(source);
    ProfileHandle to = Open(destination);
    // Both profiles are closed as soon as the world exists, so the world must keep what it needs
    // from them itself.
    ColorWorldHandle world = cm.CreateColorWorld(intent, &from, nullptr, &to, nullptr);
    cm.CloseProfile(&from);
    cm.CloseProfile(&to);
    return world;
}

std::vector<uint8_t> ColorMatchTest::Match(std::vector<uint8_t> pixels, int32_t inComponents,
                                           int32_t outComponents) {
    // Trailing bytes that do not fill a whole pixel are left out of the count and are not
    // converted.
    int32_t count = static_cast<int32_t>(pixels.size()) / inComponents;
    std::vector<uint8_t> out(static_cast<size_t>(count) * outComponents);
    PixelMap source{count, 1, inComponents, count * inComponents, pixels.data()};
    PixelMap destination{count, 1, outComponents, count * outComponents, out.data()};
    // Handle 1 is used whatever World returned, so a test must have built its world first.
    EXPECT_EQ(cm.MatchPixelMap(reinterpret_cast<ColorWorldHandle>(1), &source, &destination),
              SDKCM_SUCCESS);
    return out;
}

std::vector<uint8_t> TestPixels(int samples) {
    std::vector<uint8_t> pixels;
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < samples; ++k) pixels.push_back(static_cast<uint8_t>(v));
    // For 3 samples: 9 steps a side, 729 grid pixels, values 0, 32, … 224, with 8·256/8 = 256
    // clamped to 255 by the min below. For 4 samples: 5 steps, 625 pixels, values 0, 64, 128, 192,
    // 255.
    const int steps = samples == 4 ? 5 : 9;
    int total = 1;
    for (int k = 0; k < samples; ++k) total *= steps;
    for (int n = 0; n < total; ++n)
        for (int k = 0, rest = n; k < samples; ++k, rest /= steps)
            pixels.push_back(static_cast<uint8_t>(std::min(255, rest % steps * 256 / (steps - 1))));
    std::mt19937 random(417);
    // 2000 pixels of `samples` bytes each; the fixed seed gives the same scatter on every run.
    // With 3 samples the whole set is 256 + 729 + 2000 = 2985 pixels.
    for (int n = 0; n < 2000 * samples; ++n) pixels.push_back(static_cast<uint8_t>(random()));
    return pixels;
}

int OpenDescriptors(const std::string& hostPath) {
    auto wanted = std::filesystem::canonical(hostPath);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        auto target = std::filesystem::read_symlink(entry.path(), ec);
        // Entries whose link cannot be read are skipped. Only descriptors whose target equals the
        // canonical path are counted.
        if (!ec && target == wanted) ++count;
    }
    return count;
}

}  // namespace colormatch::testing
