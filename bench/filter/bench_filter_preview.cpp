// Redrawing both sample areas of the colour adjustment dialog after a slider move, with every
// adjustment on and a user's picture loaded: the pictures built and drawn into the dialog's
// window. Reported as a ratio to the same adjustments applied by the module's page pass to a page
// of the same 120 x 90 pixels, both measured in each iteration of the same run. The goal is a
// ratio of at most 1.5.
#include <benchmark/benchmark.h>
#include <winplat/control/resources.h>

#include <chrono>
#include <vector>

#include "AdjustmentDialogContext.h"
#include "ModuleDirectory.h"
#include "SampleAreaDrawing.h"
#include "bench_terms.h"
#include "filter_module.h"

extern "C" const WINPLAT_RESOURCE winplat_resources[];

namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 90;
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(0x7A20000);

// A photo-like picture: smooth ramps with fine detail.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgb(filter::kPreviewBufferBytes);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgb[3 * (static_cast<size_t>(y) * kWidth + x)];
            p[0] = static_cast<uint8_t>(x * 2);
            p[1] = static_cast<uint8_t>(y * 2 + (x & 7));
            p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
    return rgb;
}

// Every adjustment on; the preview has no colour matching.
FilterSettings EveryAdjustment(const FilterSettings& defaults) {
    FilterSettings s = filter_test::EveryStageOn(defaults);
    s.colorMatching = 0;
    return s;
}

// The dialog's window from its template, with a procedure that leaves every message to the
// dialog manager: the sample areas are drawn into it as the running dialog draws them.
INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

template <typename F>
double Seconds(F run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void PreviewAgainstPagePass(benchmark::State& state) {
    filter_test::FilterModule module;
    module.Load();
    winplat::control::ResourceScene resources(kInstance, winplat_resources, nullptr);
    filter::SetModuleInstance(kInstance);
    HWND dialog = CreateDialogParamW(kInstance, u"CORRECT_UI", nullptr, &PlainDialog, 0);
    FilterSettings settings = EveryAdjustment(filter_test::DefaultSettings(module.api));
    std::vector<uint8_t> picture = Picture();
    filter::AdjustmentDialogContext context{};
    context.working = &settings;
    context.values = filter::TakeAdjustmentValues(settings);
    context.picture = {picture.data(), kWidth, kHeight, true};

    FilterHandle* h = module.api.open(nullptr);
    int32_t size = sizeof settings;
    module.api.preference(h, FILTER_PREF_SET, 0, &settings, &size, nullptr);
    module.api.initpage(h, kWidth, kHeight, 0, nullptr);
    const std::vector<uint8_t> original(picture.begin(), picture.begin() + 3 * kWidth * kHeight);
    std::vector<uint8_t> page;
    const int32_t gamma = context.values.gamma;
    auto preview = [&] {
        context.values.gamma = context.values.gamma == gamma ? gamma + 1 : gamma;  // a slider moved
        return Seconds([&] { filter::DrawPreviews(context, dialog); });
    };
    auto pagePass = [&] {
        page = original;
        return Seconds([&] {
            benchmark::DoNotOptimize(module.api.filterDo(h, page.data(), 0, 0, 0, 0, nullptr));
        });
    };

    // Each once before the timed ones.
    preview();
    pagePass();
    bench::Term previewSeconds, pageSeconds;
    for (auto _ : state) {
        previewSeconds.Add(preview());
        benchmark::DoNotOptimize(context.areas.upper.bits.data());
        pageSeconds.Add(pagePass());
    }
    module.api.close(h);
    module.api.disposPtr(h);
    DestroyWindow(dialog);
    filter::SetModuleInstance(nullptr);
    state.counters["preview_us"] = 1e6 * previewSeconds.Median();
    state.counters["page_pass_us"] = 1e6 * pageSeconds.Median();
    bench::ReportRatio(state, "ratio", previewSeconds.Median() / pageSeconds.Median(), 1.5);
}

BENCHMARK(PreviewAgainstPagePass)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
