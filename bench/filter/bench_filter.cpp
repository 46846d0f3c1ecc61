// One 1050 x 1680 page through every stage of the filter (gamma, brightness and contrast, colour
// matching through a LUT-based printer profile, saturation, the three balances, unsharp mask),
// reported as a ratio to the same page with colour matching alone, both measured in each
// iteration of the same run. The goal is a ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <FilterInterface.h>

#include <chrono>
#include <vector>

#include "bench_terms.h"
#include "filter_module.h"

namespace {

constexpr int32_t kWidth = 1050;
constexpr int32_t kHeight = 1680;

// The module loaded from the fixture's sandbox.
struct Filter : filter_test::FilterModule {
    Filter() { Load(); }

    // The seconds that one plugin_filter_do of `page` takes with these settings.
    double TimePass(const FilterSettings& settings, std::vector<uint8_t>& page) {
        FilterHandle* h = api.open(nullptr);
        FilterSettings s = settings;
        int32_t size = sizeof s;
        api.preference(h, FILTER_PREF_SET, 0, &s, &size, nullptr);
        api.initpage(h, kWidth, kHeight, 0, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const int32_t ok = api.filterDo(h, page.data(), 0, 0, 0, 0, nullptr);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(ok);
        api.close(h);
        api.disposPtr(h);
        return took.count();
    }
};

// A photo-like page: smooth ramps with fine detail.
std::vector<uint8_t> CardPage() {
    std::vector<uint8_t> page(static_cast<size_t>(3) * kWidth * kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &page[3 * (static_cast<size_t>(y) * kWidth + x)];
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    }
    return page;
}

void EveryStageAgainstMatchingAlone(benchmark::State& state) {
    Filter filter;
    const std::vector<uint8_t> original = CardPage();
    FilterSettings matching = filter_test::DefaultSettings(filter.api);
    matching.colorMatching = 1;
    const FilterSettings every = filter_test::EveryStageOn(matching);
    std::vector<uint8_t> page;
    // Each pass once before the timed ones.
    for (const FilterSettings& settings : {matching, every}) {
        page = original;
        filter.TimePass(settings, page);
    }
    bench::Term matchingSeconds, everySeconds;
    for (auto _ : state) {
        page = original;
        matchingSeconds.Add(filter.TimePass(matching, page));
        page = original;
        everySeconds.Add(filter.TimePass(every, page));
    }
    state.counters["matching_ms"] = 1000 * matchingSeconds.Median();
    state.counters["every_stage_ms"] = 1000 * everySeconds.Median();
    bench::ReportRatio(state, "ratio", everySeconds.Median() / matchingSeconds.Median(), 1.5);
}

BENCHMARK(EveryStageAgainstMatchingAlone)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

BENCHMARK_MAIN();
