// A card page (1050 x 1680) from sRGB through a LUT-based RGB printer profile with
// SDKCMMatchPixelMap, as a ratio to Little CMS converting the same page with the same float
// formats in one call.
#include <benchmark/benchmark.h>
#include <winplat/control/sandbox.h>

#include <ColorMatch.h>
#include <lcms2.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "color_match_library.h"
#include "test_profiles.h"

namespace {

constexpr int32_t kWidth = 1050;
constexpr int32_t kHeight = 1680;
constexpr size_t kPixels = size_t{kWidth} * kHeight;

cmsUInt32Number FloatRgb() {
    return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(3) | BYTES_SH(4);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_MatchPixelMapPage(benchmark::State& state) {
    winplat::control::Sandbox box;
    std::filesystem::create_directories(box.Root() + "/profiles");
    const std::string srgbHost = box.Root() + "/profiles/sRGB.icc";
    const std::string printerHost = box.Root() + "/profiles/XV20P-00.icc";
    colormatch::testing::WriteSrgb(srgbHost);
    colormatch::testing::WritePrinterRgb(printerHost);

    colormatch::testing::ColorMatchLibrary cm;
    ProfileHandle source = nullptr, destination = nullptr;
    cm.OpenProfile("C:\\profiles\\sRGB.icc", &source);
    cm.OpenProfile("C:\\profiles\\XV20P-00.icc", &destination);
    ColorWorldHandle world = cm.CreateColorWorld(0, &source, nullptr, &destination, nullptr);

    cmsHPROFILE srgb = cmsOpenProfileFromFile(srgbHost.c_str(), "r");
    cmsHPROFILE printer = cmsOpenProfileFromFile(printerHost.c_str(), "r");
    cmsHTRANSFORM reference = cmsCreateTransform(srgb, FloatRgb(), printer, FloatRgb(),
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);

    std::vector<uint8_t> page(3 * kPixels), converted(3 * kPixels);
    std::mt19937 random(1050);
    for (uint8_t& b : page) b = static_cast<uint8_t>(random());
    std::vector<float> in(3 * kPixels), out(3 * kPixels);
    for (size_t i = 0; i < page.size(); ++i) in[i] = page[i] / 255.0f;
    PixelMap from{kWidth, kHeight, 3, 3 * kWidth, page.data()};
    PixelMap to{kWidth, kHeight, 3, 3 * kWidth, converted.data()};

    double matchSeconds = 0, referenceSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int32_t status = cm.MatchPixelMap(world, &from, &to);
        auto matched = std::chrono::steady_clock::now();
        cmsDoTransform(reference, in.data(), out.data(), static_cast<cmsUInt32Number>(kPixels));
        auto done = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(out.data());
        matchSeconds += Seconds(matched - start);
        referenceSeconds += Seconds(done - matched);
        state.SetIterationTime(Seconds(matched - start));
    }
    state.counters["ratio_to_lcms2"] = matchSeconds / referenceSeconds;

    cmsDeleteTransform(reference);
    cmsCloseProfile(srgb);
    cmsCloseProfile(printer);
    cm.DisposeColorWorld(world);
}

BENCHMARK(BM_MatchPixelMapPage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
