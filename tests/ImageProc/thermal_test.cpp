/*
 * Checks the three-layer heat model used when thermalSwitch is on. HeatRatio turns a loss or
 * conductance and a capacity into a fixed-point ratio scaled by 65536, and ComputeThermalRatios
 * derives six such ratios from a ThermalRecord. ThermalModel keeps one value per column in each
 * layer: StartPanel loads a record, energy limit and width, and each line ApplyHeatHistory adjusts
 * the energies against layer 3 and adds them to it. ExchangeLayers then moves heat between layers
 * and DiffuseLaterally spreads it across columns. The last tests run the whole chain through
 * testing::Run, including the look-ahead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "blocks.h"
#include "ThermalModel.h"

namespace ipxv20p {
namespace {

using Layer = std::vector<int32_t>;

TEST(ThermalModel, RatiosTruncateTowardZeroAndSurviveZeroCapacities) {
    // HeatRatio(x, c) is x × 65536 / c truncated toward zero: 65536 / 3 = 21845.33 gives 21845,
    // and 3 × 65536 / -2 gives -98304; a zero capacity yields 0 instead of a division.
    EXPECT_EQ(HeatRatio(1, 3), 21845);
    EXPECT_EQ(HeatRatio(-1, 3), -21845);
    EXPECT_EQ(HeatRatio(3, -2), -98304);
    EXPECT_EQ(HeatRatio(5, 0), 0);
    EXPECT_EQ(HeatRatio(32767, 1), 2147418112);
    EXPECT_EQ(HeatRatio(INT_MAX, 1), INT_MAX);  // beyond 32 bits: held to the range's ends
    EXPECT_EQ(HeatRatio(INT_MIN, 1), INT_MIN);
    EXPECT_EQ(HeatRatio(INT_MIN, -1), INT_MAX);

    ThermalRecord record{};
    record.capacity1 = 3;
    record.capacity2 = 2;
    record.capacity3 = 0;
    record.loss1 = 1;
    record.conductance12 = -1;
    record.conductance23 = 2;
    record.loss3 = 1;
    // The expectations pair each ratio with its inputs: r1 = loss1 / capacity1, r2 = conductance12
    // / capacity1, r3 = conductance12 / capacity2 = -1 / 2, r4 = conductance23 / capacity2 = 2 /
    // 2, and r5 and r6 divide by capacity3, so both are 0 here.
    const ThermalRatios r = ComputeThermalRatios(record);
    EXPECT_EQ(r.r1, 21845);
    EXPECT_EQ(r.r2, -21845);
    EXPECT_EQ(r.r3, -32768);
    EXPECT_EQ(r.r4, 65536);
    EXPECT_EQ(r.r5, 0);
    EXPECT_EQ(r.r6, 0);
}

TEST(ThermalModel, BitLengthOfTheEnergyLimit) {
    // BitLength counts significant bits: 512 to 1023 need 10, 511 needs 9, and 0 needs none.
    EXPECT_EQ(BitLength(1023), 10);
    EXPECT_EQ(BitLength(512), 10);
    EXPECT_EQ(BitLength(511), 9);
    EXPECT_EQ(BitLength(1), 1);
    EXPECT_EQ(BitLength(0), 0);
}

// Each test feeds a single pixel whose source byte is 9, so entry 9 of the up and down gain tables
// is the only one read.
class HeatHistory : public ::testing::Test {
  protected:
    // g = 2^(10 + 20) / 2^20 = 1024, so (z + e) x g >> 20 is (z + e) >> 10.
    ThermalRecord record = [] {
        ThermalRecord r{};
        r.capacity1 = r.capacity2 = 1;
        r.capacity3 = 1 << 20;
        return r;
    }();
    int16_t up[256] = {};
    int16_t down[256] = {};
    const uint8_t source[1] = {9};

    uint16_t Apply(ThermalModel& model, uint16_t energy) {
        model.ApplyHeatHistory(&energy, source, 1, up, down);
        return energy;
    }
};

TEST_F(HeatHistory, GainFollowsTheDeviationFromTheStoredHeat) {
    up[9] = 512;
    down[9] = 256;
    ThermalModel model;
    model.StartPanel(record, 1023, 1);
    EXPECT_EQ(Apply(model, 512), 768);  // dev 512: 512 + 512 x 512 >> 10
    EXPECT_EQ(model.Layer(3)[0], 768);
    EXPECT_EQ(Apply(model, 512), 767);  // dev 511 after (768 + 512) >> 10 = 1
    EXPECT_EQ(model.Layer(3)[0], 1535);

    // StartPanel reloads layer 3 from initial3 and drops the 1535: (2^20 + 512) >> 10 = 1024,
    // deviation 512 - 1024 = -512, -512 × 256 >> 10 = -128, and 512 - 128 = 384.
    record.initial3 = 1 << 20;  // dev 512 - 1024: the down gain, shift rounds toward -inf
    model.StartPanel(record, 1023, 1);
    EXPECT_EQ(Apply(model, 512), 384);
}

TEST_F(HeatHistory, ResultIsHeldBetweenZeroAndTheLimit) {
    // A gain of 32767 pushes 1000 far past 1023 and is cut to it; -32768 takes 512 × 32768 >> 10 =
    // 16384 off 512 and is cut to 0; with gain 0 the 512 passes and only a limit of 0 or 300 caps
    // it.
    ThermalModel model;
    up[9] = 32767;
    model.StartPanel(record, 1023, 1);
    EXPECT_EQ(Apply(model, 1000), 1023);
    up[9] = -32768;
    model.StartPanel(record, 1023, 1);
    EXPECT_EQ(Apply(model, 512), 0);
    up[9] = 0;
    model.StartPanel(record, 0, 1);  // Emax 0
    EXPECT_EQ(Apply(model, 512), 0);
    model.StartPanel(record, 300, 1);
    EXPECT_EQ(Apply(model, 512), 300);
}

TEST(ThermalModel, LayersExchangeHeatFromTheirValuesBeforeTheStep) {
    ThermalRecord record{};
    record.capacity1 = 3;
    record.capacity2 = 2;
    record.capacity3 = 4;
    record.loss1 = 1;           // r1 = 21845
    record.conductance12 = -1;  // r2 = -21845, r3 = -32768
    record.conductance23 = 2;   // r4 = 65536, r5 = 32768
    record.loss3 = 1;           // r6 = 16384
    record.initial1 = 1000;
    record.initial2 = 2000;
    record.initial3 = 3000;
    ThermalModel model;
    model.StartPanel(record, 1023, 2);
    // Flows use the old values: a = (2000 × 65536 - 3000 × 32768) >> 17 = 250 goes from layer 2 to
    // 3, c = 333 from layer 1 to 2, and layers 3 and 1 lose 3000 × 16384 >> 17 = 375 and 1000 ×
    // 21845 >> 17 = 166.
    model.ExchangeLayers();
    // a = (2000 r4 - 3000 r5) >> 17 = 250; c = (1000 r2 - 2000 r3) >> 17 = 333
    for (int col = 0; col < 2; ++col) {
        EXPECT_EQ(model.Layer(3)[col], 3000 + 250 - 375);
        EXPECT_EQ(model.Layer(2)[col], 2000 + 333 - 250);
        EXPECT_EQ(model.Layer(1)[col], 1000 - 166 - 333);
    }
}

TEST(ThermalModel, ProductsWrapAroundAt32Bits) {
    ThermalRecord record{};
    record.capacity1 = record.capacity2 = record.capacity3 = 1;
    record.loss1 = 32767;  // r1 = 2147418112; 1000 r1 wraps to -65536000
    record.initial1 = 1000;
    ThermalModel model;
    model.StartPanel(record, 1023, 1);
    model.ExchangeLayers();
    // -65536000 >> 17 = -500, so subtracting the wrapped loss term adds 500 to layer 1.
    EXPECT_EQ(model.Layer(1)[0], 1000 + 500);
}

struct DiffusionCase {
    int32_t coefficient;
    Layer before, after;
};

TEST(ThermalModel, LateralDiffusion) {
    // With coefficient 0 nothing spreads, yet -5 becomes 0: every layer value is held at zero or
    // above.
    const DiffusionCase cases[] = {
        // The image continues beyond its ends with the end columns' own values.
        {128, {1000, 0, 0, 0}, {750, 250, 250, 0}},
        {128, {0, 0, 0, 1000}, {0, 250, 250, 750}},
        {256, {0, 1000, 0, 0}, {0, 3000, 0, 1000}},  // 2000 - 4000 held at 0
        {0, {-5, 6, 7, 8}, {0, 6, 7, 8}},
        {129, {1000, 0, 0, 0}, {750, 250, 250, 0}},  // h = K >> 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coefficient);
        ThermalRecord record{};
        record.lateral3 = c.coefficient;
        record.lateral2 = c.coefficient;
        ThermalModel model;
        // StartPanel sizes the layers for 4 columns; the test then writes them directly through
        // the Layer pointers before one DiffuseLaterally.
        model.StartPanel(record, 1023, 4);
        for (int col = 0; col < 4; ++col) {
            model.Layer(1)[col] = c.before[col];
            model.Layer(2)[col] = c.before[col];
            model.Layer(3)[col] = c.before[col];
        }
        model.DiffuseLaterally();
        EXPECT_EQ(Layer(model.Layer(3), model.Layer(3) + 4), c.after);
        EXPECT_EQ(Layer(model.Layer(2), model.Layer(2) + 4), c.after);
        Layer outer(c.before);  // lateral1 is 0: only negative values change
        for (auto& v : outer) v = std::max(v, 0);
        EXPECT_EQ(Layer(model.Layer(1), model.Layer(1) + 4), outer);
    }
}

TEST(ThermalModel, WithoutExchangeTheInnerLayerOnlyAccumulates) {
    ThermalRecord record{};
    record.capacity1 = record.capacity2 = 1;
    record.capacity3 = INT_MAX;  // g = 0
    record.initial1 = 7;
    record.initial2 = 8;
    int16_t gains[256] = {};
    ThermalModel model;
    model.StartPanel(record, 1023, 2);
    const uint8_t source[2] = {1, 2};
    // With losses, conductances and gains all 0, the energies pass unchanged: layer 3 gathers 100
    // per line at column 0, and layers 1 and 2 keep their initial 7 and 8.
    for (int line = 0; line < 3; ++line) {
        uint16_t energy[2] = {100, 0};
        model.ApplyHeatHistory(energy, source, 2, gains, gains);
        model.ExchangeLayers();
        model.DiffuseLaterally();
    }
    EXPECT_EQ((Layer{model.Layer(3)[0], model.Layer(3)[1]}), (Layer{300, 0}));
    EXPECT_EQ((Layer{model.Layer(2)[0], model.Layer(1)[1]}), (Layer{8, 7}));
}

struct LookAheadCase {
    const char* name;
    int32_t threshold;
    std::vector<uint16_t> energies;
};

// Lines of 200, 200, 200, 40, 40, 40 with g = 0 and gains 0: the deviation is the look-ahead
// energy itself, the average of the next four lines.
TEST(ThermalModel, LookAheadReducesEnergyAheadOfLighterLines) {
    const LookAheadCase cases[] = {
        // 120 stays; 80 gives -(6400 >> 10) = -7, 40 gives -(1600 >> 10) = -2.
        {"threshold 100", 100, {200, 193, 198, 38, 38, 38}},
        {"lowest threshold", INT_MIN, {200, 200, 200, 40, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto param = testing::IdentityBlock(1, 6, 1);
        param->thermalSwitch = 1;
        for (auto& record : param->thermalRecords) {
            record.capacity1 = record.capacity2 = 1;
            record.capacity3 = INT_MAX;
            record.lookAheadGain = 1;
            record.lookAheadThreshold = c.threshold;
        }
        const std::vector<uint8_t> plane = {200, 200, 200, 40, 40, 40};
        std::vector<uint8_t> planes;
        for (int p = 0; p < 3; ++p) planes.insert(planes.end(), plane.begin(), plane.end());
        // The fill gives the overcoat the same 200, so panel 3 shows the look-ahead leaves it
        // alone.
        param->overcoatFill = 200;
        const auto out = testing::Run(*param, planes);
        EXPECT_EQ(out.Column(0), c.energies);
        EXPECT_EQ(out.Column(2), c.energies);
        EXPECT_EQ(out.Column(3), std::vector<uint16_t>(6, 200));  // the overcoat looks not ahead
    }
}

TEST(ThermalModel, ZeroCapacitiesAndAZeroLimitGiveZeroEnergies) {
    auto param = testing::IdentityBlock(4, 3, 4);
    param->thermalSwitch = 1;
    // With every capacity 0 each ratio is 0, and a limit of 0 caps each energy at 0 on all panels.
    for (auto& limit : param->energyLimit) limit = 0;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 90, 90, 90));
    EXPECT_EQ(out.values, std::vector<uint16_t>(out.values.size(), 0));
}

}  // namespace
}  // namespace ipxv20p
