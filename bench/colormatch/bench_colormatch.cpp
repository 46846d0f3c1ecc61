// A card page (1050 x 1680) from sRGB through a LUT-based RGB printer profile with
// SDKCMMatchPixelMap, as a ratio to Little CMS's default 8-bit transform of the same page through
// the same profiles (TYPE_RGB_8, default flags), both measured in each iteration. Each iteration
// builds a fresh colour world, as the colour filter does for each page, so that the pass starts
// knowing no colour. Two pages: a photograph-like one and noise, whose pixels are almost all
// colours of their own; each on every core the process may use (the goal: at most 2 times the
// reference) and on one (at most 4 times).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <winplat/control/sandbox.h>

#include <ColorMatch.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "bench_terms.h"
#include "color_match_library.h"
#include "test_profiles.h"

namespace {

constexpr int32_t kWidth = 1050;
constexpr int32_t kHeight = 1680;
constexpr size_t kPixels = size_t{kWidth} * kHeight;

enum Page { kPhoto, kNoise };
enum Cores { kEveryCore, kOneCore };

// The photograph-like page is three smooth ramps with a grain of up to 2 levels in each sample.
std::vector<uint8_t> MakePage(Page kind) {
    std::vector<uint8_t> page(3 * kPixels);
    std::mt19937 random(1050);
    if (kind == kNoise) {
        for (uint8_t& b : page) b = static_cast<uint8_t>(random());
        return page;
    }
    for (size_t i = 0; i < kPixels; ++i) {
        const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
        const int ramps[3] = {x * 255 / kWidth, y * 255 / kHeight,
                              (x + y) * 255 / (kWidth + kHeight)};
        for (size_t k = 0; k < 3; ++k) {
            const int grain = static_cast<int>(random() % 5) - 2;
            page[3 * i + k] = static_cast<uint8_t>(std::clamp(ramps[k] + grain, 0, 255));
        }
    }
    return page;
}

// Confines the calling thread, and the threads it starts, to the core it runs on, while alive.
class OnOneCore {
  public:
    OnOneCore() {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OnOneCore() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OnOneCore(const OnOneCore&) = delete;
    OnOneCore& operator=(const OnOneCore&) = delete;

  private:
    cpu_set_t saved_;
};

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

    cmsHPROFILE srgb = cmsOpenProfileFromFile(srgbHost.c_str(), "r");
    cmsHPROFILE printer = cmsOpenProfileFromFile(printerHost.c_str(), "r");
    cmsHTRANSFORM reference =
        cmsCreateTransform(srgb, TYPE_RGB_8, printer, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);

    std::vector<uint8_t> page = MakePage(static_cast<Page>(state.range(0)));
    std::vector<uint8_t> converted(page.size()), expected(page.size());
    PixelMap from{kWidth, kHeight, 3, 3 * kWidth, page.data()};
    PixelMap to{kWidth, kHeight, 3, 3 * kWidth, converted.data()};
    std::optional<OnOneCore> confined;
    if (state.range(1) == kOneCore) confined.emplace();

    // One page through a fresh colour world and through the reference: their seconds.
    auto matchAndReference = [&] {
        ProfileHandle source = nullptr, destination = nullptr;
        cm.OpenProfile("C:\\profiles\\sRGB.icc", &source);
        cm.OpenProfile("C:\\profiles\\XV20P-00.icc", &destination);
        ColorWorldHandle world = cm.CreateColorWorld(0, &source, nullptr, &destination, nullptr);
        cm.CloseProfile(&source);
        cm.CloseProfile(&destination);

        auto start = std::chrono::steady_clock::now();
        int32_t status = cm.MatchPixelMap(world, &from, &to);
        auto matched = std::chrono::steady_clock::now();
        cmsDoTransform(reference, page.data(), expected.data(),
                       static_cast<cmsUInt32Number>(kPixels));
        auto done = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(expected.data());
        cm.DisposeColorWorld(world);
        return std::pair{Seconds(matched - start), Seconds(done - matched)};
    };

    matchAndReference();  // both once before the timed ones
    bench::Term matchSeconds, referenceSeconds;
    for (auto _ : state) {
        const auto [match, lcms] = matchAndReference();
        matchSeconds.Add(match);
        referenceSeconds.Add(lcms);
        state.SetIterationTime(match);
    }
    bench::ReportRatio(state, "ratio_to_lcms2_8bit",
                       matchSeconds.Median() / referenceSeconds.Median(),
                       state.range(1) == kOneCore ? 4.0 : 2.0);

    cmsDeleteTransform(reference);
    cmsCloseProfile(srgb);
    cmsCloseProfile(printer);
}

BENCHMARK(BM_MatchPixelMapPage)
    ->ArgNames({"noise", "one_core"})
    ->ArgsProduct({{kPhoto, kNoise}, {kEveryCore, kOneCore}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
