#include <gtest/gtest.h>

#include <vector>

#include "blocks.h"

namespace ipxv20p {
namespace {

using Line = std::vector<uint16_t>;

TEST(EnergyPipeline, PanelsFollowEachOtherAndEachReadsItsOwnPlane) {
    auto param = testing::IdentityBlock(1, 3, 1);
    param->overcoatFill = 0x1234;  // glossy: the low byte is the overcoat's plane value
    const auto out = testing::Run(*param, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(out.values, (Line{1, 2, 3, 4, 5, 6, 7, 8, 9, 0x34, 0x34, 0x34}));
}

TEST(EnergyPipeline, ShiftPlacesTheImageAndDropsWhatFallsOutsideTheLine) {
    struct Case {
        int16_t shift;
        Line line;
    };
    const Case cases[] = {
        {0, {0, 0, 1, 2, 3, 4, 0, 0}},   // off = (8 - 4) / 2
        {3, {0, 0, 0, 0, 0, 1, 2, 3}},   // pixel 4 falls beyond L
        {-3, {2, 3, 4, 0, 0, 0, 0, 0}},  // pixel 1 is the first at position 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        auto param = testing::IdentityBlock(4, 2, 8, c.shift);
        const std::vector<uint8_t> plane = {1, 2, 3, 4, 1, 2, 3, 4};
        std::vector<uint8_t> planes;
        for (int p = 0; p < 3; ++p) planes.insert(planes.end(), plane.begin(), plane.end());
        const auto out = testing::Run(*param, planes);
        for (int panel = 0; panel < 3; ++panel) {
            for (int line = 0; line < 2; ++line) EXPECT_EQ(out.Line(panel, line), c.line);
        }
    }
}

TEST(EnergyPipeline, ShortPlanesRepeatTheirLastLine) {
    // With H < 9 the window reads past the last line; the repeated line must be the last one of
    // the same plane, seen here as the lower neighbour of the last line.
    auto param = testing::IdentityBlock(1, 2, 1);
    param->sharpenSwitch = 1;
    param->sharpenVertical[1] = 128;
    const auto out = testing::Run(*param, {0, 0, 40, 60, 0, 0});
    // v = 3c - up - down. Line 0: 120 - 40 (itself) - 60; line 1: 180 - 40 - 60 (itself).
    EXPECT_EQ(out.Column(1), (Line{20, 80}));
}

// A card line: 75 zeros, 1050 energies, 75 zeros; the last two pixels lie outside the four
// quarters of 262 pixels and get no subtraction: no warm-up, side or bottom correction.
TEST(EnergyPipeline, CardLineCorrectsOnlyItsFourQuarters) {
    auto param = testing::IdentityBlock(1050, 2, 1200);
    param->sideFactors[0] = 1024;
    param->sideTable[100] = 3;
    param->bottomTables[0][100] = 1024;
    param->bottomFactors[0][0] = 5;  // last line
    param->bottomFactors[0][1] = 7;
    // S1 = (32768 x 1 >> 15) x 1050: the first line passes it, so the second has count 1 and
    // loses 2 x 1024 x 1 >> 10.
    param->warmupTables[0][100] = 2048;
    param->warmupStepScale[0] = 32768;
    param->warmupStep[0] = 1;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 100, 100, 100));
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const uint16_t bottom = line == 0 ? 7 : 5;
        const uint16_t warmup = line == 0 ? 0 : 2;
        const Line energies = out.Line(0, line);
        EXPECT_EQ(energies[74], 0);
        EXPECT_EQ(energies[75], 100 - warmup - 3 - bottom);         // pixel 0, at the left edge
        EXPECT_EQ(energies[76], 100 - warmup - bottom);             // pixel 1
        EXPECT_EQ(energies[75 + 1047], 100 - warmup - 3 - bottom);  // last pixel of quarter 3
        EXPECT_EQ(energies[75 + 1048], 100);
        EXPECT_EQ(energies[75 + 1049], 100);
        EXPECT_EQ(energies[75 + 1050], 0);
        EXPECT_EQ(energies[1199], 0);
    }
}

TEST(EnergyPipeline, SideEdgesOfTheInkPanels) {
    auto param = testing::IdentityBlock(10, 1, 10);  // quarters of 2 pixels, 2 left over
    param->sideFactors[0] = 1024;
    param->sideFactors[1] = 512;
    param->sideTable[100] = 40;
    param->overcoatFill = 100;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 100, 100, 100));
    const Line edged = {60, 80, 100, 100, 100, 100, 80, 60, 100, 100};
    EXPECT_EQ(out.Line(0, 0), edged);
    EXPECT_EQ(out.Line(2, 0), edged);
    EXPECT_EQ(out.Line(3, 0), Line(10, 100));  // the overcoat has no side-edge subtraction
}

TEST(EnergyPipeline, SideEdgeReachesAt128Pixels) {
    auto param = testing::IdentityBlock(600, 1, 600);  // quarters of 150 pixels
    for (auto& f : param->sideFactors) f = 1024;
    param->sideTable[100] = 40;
    const Line energies =
        testing::Run(*param, testing::FlatPlanes(*param, 100, 100, 100)).Line(0, 0);
    EXPECT_EQ(energies[127], 60);
    EXPECT_EQ(energies[128], 100);
    EXPECT_EQ(energies[600 - 128], 60);  // distance 127 in quarter 3
    EXPECT_EQ(energies[600 - 129], 100);
}

TEST(EnergyPipeline, SubtractionProductsAreUnsigned) {
    auto param = testing::IdentityBlock(4, 1, 4);
    param->sideFactors[0] = 65535;
    param->sideTable[100] = 65535;
    param->bottomTables[1][100] = 65535;
    param->bottomFactors[1][0] = 65535;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 100, 100, 100));
    EXPECT_EQ(out.Line(0, 0), (Line{0, 100, 100, 0}));
    EXPECT_EQ(out.Line(1, 0), (Line{0, 0, 0, 0}));
}

TEST(EnergyPipeline, BottomEdgeCoversTheLast32Lines) {
    auto param = testing::IdentityBlock(4, 40, 4);
    param->bottomTables[0][100] = 1024;
    for (int i = 0; i < 32; ++i) param->bottomFactors[0][i] = static_cast<uint16_t>(i + 1);
    const Line column = testing::Run(*param, testing::FlatPlanes(*param, 100, 100, 100)).Column(0);
    for (int line = 0; line < 40; ++line) {
        const int fromLast = 39 - line;
        EXPECT_EQ(column[line], fromLast < 32 ? 100 - (fromLast + 1) : 100) << line;
    }

    auto single = testing::IdentityBlock(4, 1, 4);  // the only line is also the last
    single->bottomTables[0][100] = 1024;
    single->bottomFactors[0][0] = 1;
    single->bottomFactors[0][1] = 50;
    EXPECT_EQ(testing::Run(*single, testing::FlatPlanes(*single, 100, 0, 0)).At(0, 0, 0), 99);
}

struct WarmupCase {
    const char* name;
    uint16_t stepScale;
    int32_t step;
    uint16_t floorScale;
    int32_t floor;
    uint16_t limitScale;
    int32_t limit;
    Line energies;  // of the five lines
};

// Four pixels of 200: quarters of one pixel, 800 per line. The warm-up table subtracts the
// count itself (1024 >> 10).
TEST(EnergyPipeline, WarmupCountRisesFromTheNextLineOn) {
    const WarmupCase cases[] = {
        // S1 = (32768 x 100 >> 15) x 4 = 400: the accumulator passes it once per line.
        {"rising", 32768, 100, 0, 0, 0, 0, {200, 199, 198, 197, 196}},
        {"step 0 never rises", 32768, 0, 0, 0, 0, 0, {200, 200, 200, 200, 200}},
        {"limit 2", 32768, 100, 0, 0, 1024, 2, {200, 199, 198, 198, 198}},
        {"negative limit", 32768, 100, 0, 0, 1024, -5, {200, 200, 200, 200, 200}},
        // S2 = 201 x 4: no quarter reaches S2 / 4 = 201, so no line counts.
        {"below the floor", 32768, 100, 32768, 201, 0, 0, {200, 200, 200, 200, 200}},
        {"at the floor", 32768, 100, 32768, 200, 0, 0, {200, 199, 198, 197, 196}},
        // S1 = 800 x 4: the accumulator must exceed it, not reach it.
        {"exceeds", 32768, 800, 0, 0, 0, 0, {200, 200, 200, 200, 200}},
        // S1 = 1200: what is left over after a step counts toward the next one.
        {"remainder carries", 32768, 300, 0, 0, 0, 0, {200, 200, 199, 199, 198}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto param = testing::IdentityBlock(4, 5, 4);
        param->warmupTables[0][200] = 1024;
        param->warmupStepScale[0] = c.stepScale;
        param->warmupStep[0] = c.step;
        param->warmupFloorScale[0] = c.floorScale;
        param->warmupFloor[0] = c.floor;
        param->warmupLimitScale[0] = c.limitScale;
        param->warmupLimit[0] = c.limit;
        const auto out = testing::Run(*param, testing::FlatPlanes(*param, 200, 200, 200));
        EXPECT_EQ(out.Column(0), c.energies);
        EXPECT_EQ(out.Column(0, 3), c.energies);
    }
}

TEST(EnergyPipeline, WarmupFloorCarriesOverToAPanelWithoutOne) {
    auto param = testing::IdentityBlock(4, 3, 4);
    for (int panel = 0; panel < 3; ++panel) {
        param->warmupTables[panel][200] = 1024;
        param->warmupStepScale[panel] = 32768;
        param->warmupStep[panel] = 100;
    }
    param->warmupFloorScale[1] = 32768;
    param->warmupFloor[1] = 201;  // panel 2 keeps this floor; panel 0 starts from 0
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 200, 200, 200));
    EXPECT_EQ(out.Column(0), (Line{200, 199, 198}));
    EXPECT_EQ(out.Column(1), (Line{200, 200, 200}));
    EXPECT_EQ(out.Column(2), (Line{200, 200, 200}));
}

}  // namespace
}  // namespace ipxv20p
