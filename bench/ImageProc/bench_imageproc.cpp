// One card (1050 x 1680) through all four panels with every step switched on, against one plain
// pass over the three planes (a table lookup per byte into the output) in the same run. The
// "ratio" counter is the pipeline's fastest time over the plain pass's fastest; the height
// argument shows that the cost grows linearly with the number of lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "EnergyPipeline.h"
#include "ImageParam.h"
#include "blocks.h"

namespace {

constexpr uint16_t kCardWidth = 1050;

std::unique_ptr<ImageParam> CardBlock(uint16_t height) {
    auto param = ipxv20p::testing::IdentityBlock(kCardWidth, height, kCardWidth);
    for (int panel = 0; panel < 4; ++panel) {
        for (int v = 0; v < 256; ++v) {
            param->energyTables[panel][v] = static_cast<uint16_t>(v == 0 ? 0 : 200 + 3 * v);
            param->warmupTables[panel][v] = static_cast<uint16_t>(v / 4);
            param->historyGainUp[panel][v] = static_cast<int16_t>(-v);
            param->historyGainDown[panel][v] = static_cast<int16_t>(-v / 2);
            param->bottomTables[panel][v] = static_cast<uint16_t>(v);
        }
        for (int i = 0; i < 32; ++i)
            param->bottomFactors[panel][i] = static_cast<uint16_t>(32 * (32 - i));
        ThermalRecord& r = param->thermalRecords[panel];
        r.capacity1 = 40000;
        r.capacity2 = 30000;
        r.capacity3 = 20000;
        ipxv20p::testing::SetHeadExchanges(r);
        param->sharpenHorizontal[panel] = 40;
        param->sharpenVertical[panel] = 30;
        param->coringThreshold[panel] = 4;
        param->warmupStepScale[panel] = 32768;
        param->warmupStep[panel] = 5000;
    }
    for (int i = 0; i < 128; ++i) param->sideFactors[i] = static_cast<uint16_t>(8 * (128 - i));
    for (int v = 0; v < 256; ++v) param->sideTable[v] = static_cast<uint16_t>(v / 2);
    param->sharpenSwitch = 1;
    param->thermalSwitch = 1;
    param->overcoatMatte = 1;
    return param;
}

// The reference: every byte of the three planes once through a table into the output.
void PlainPass(const std::vector<uint8_t>& planes, const uint16_t* table, uint16_t* out) {
    for (size_t i = 0; i < planes.size(); ++i) out[i] = table[planes[i]];
}

void BM_CardThroughFourPanels(benchmark::State& state) {
    const auto height = static_cast<uint16_t>(state.range(0));
    const auto param = CardBlock(height);
    std::vector<uint8_t> planes(3 * static_cast<size_t>(kCardWidth) * height);
    std::mt19937 rng(1);
    for (auto& v : planes) v = static_cast<uint8_t>(rng());
    std::vector<uint16_t> out(4 * static_cast<size_t>(kCardWidth) * height);
    auto pipeline = std::make_unique<ipxv20p::EnergyPipeline>();

    using Clock = std::chrono::steady_clock;
    // The fastest run of each, so that the ratio shrugs off a busy machine.
    double pipelineSeconds = 1e9;
    double plainSeconds = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PlainPass(planes, param->energyTables[0], out.data());
        benchmark::DoNotOptimize(out.data());
        const auto t1 = Clock::now();
        pipeline->Run(planes.data(), out.data(), *param);
        benchmark::DoNotOptimize(out.data());
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
        pipelineSeconds = std::min(pipelineSeconds, seconds);
        plainSeconds = std::min(plainSeconds, std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["ratio"] = pipelineSeconds / plainSeconds;
    state.SetComplexityN(height);
}

BENCHMARK(BM_CardThroughFourPanels)
    ->Arg(420)
    ->Arg(840)
    ->Arg(1680)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
