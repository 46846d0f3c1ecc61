#include <gtest/gtest.h>

#include <vector>

#include "blocks.h"
#include "Sharpening.h"

namespace ipxv20p {
namespace {

TEST(CoringTable, SmallDifferencesTurnIntoSmoothing) {
    CoringTable table;
    table.Build(3);
    EXPECT_EQ(table[2], -2);
    EXPECT_EQ(table[-2], 2);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[3], 3);
    EXPECT_EQ(table[-3], -3);
    EXPECT_EQ(table[255], 255);

    table.Build(0);
    for (int i = -256; i < 256; ++i) EXPECT_EQ(table[i], i);

    // t x t compared as unsigned 32-bit values: the largest threshold smooths every difference.
    table.Build(65535);
    EXPECT_EQ(table[-256], 256);
    EXPECT_EQ(table[255], -255);
}

struct SharpenCase {
    const char* name;
    uint16_t sharpenSwitch, horizontal, vertical, threshold;
    uint16_t width, height;
    std::vector<uint8_t> plane;
    std::vector<uint16_t> expected;  // panel 0, rows back to back
};

// Identity energy tables, so the energy is the sharpened index itself.
TEST(Sharpening, WorkedBlocks) {
    const SharpenCase cases[] = {
        // kH = kV = 128: v = 5c minus the four neighbours. Outside the line a neighbour is 0;
        // the first line is its own upper neighbour, the last its own lower one.
        {"laplacian",
         1,
         128,
         128,
         0,
         3,
         3,
         {10, 20, 30, 40, 50, 90, 70, 80, 0},
         {1, 1, 10, 70, 20, 255, 160, 200, 0}},
        // t = 3 turns the difference of 2 into smoothing; a single line is its own upper and
        // lower neighbour.
        {"coring", 1, 128, 128, 3, 3, 1, {10, 12, 20}, {22, 2, 48}},
        // The weighted sum is shifted arithmetically: -10 >> 7 is -1.
        {"arithmetic shift", 1, 1, 0, 3, 3, 1, {10, 12, 20}, {10, 11, 20}},
        // Switched off, the weights and the threshold count as 0.
        {"switched off", 0, 128, 128, 3, 3, 1, {10, 12, 20}, {10, 12, 20}},
        // A zero value keeps entry 0 among dark neighbours; a non-zero value never drops below 1.
        {"zero stays zero", 1, 128, 128, 0, 3, 1, {255, 0, 255}, {255, 0, 255}},
        {"never below one", 1, 128, 128, 0, 3, 1, {255, 1, 255}, {255, 1, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto param = testing::IdentityBlock(c.width, c.height, c.width);
        param->sharpenSwitch = c.sharpenSwitch;
        param->sharpenHorizontal[0] = c.horizontal;
        param->sharpenVertical[0] = c.vertical;
        param->coringThreshold[0] = c.threshold;
        std::vector<uint8_t> planes = c.plane;
        planes.resize(3 * c.plane.size(), 0);
        const auto out = testing::Run(*param, planes);
        std::vector<uint16_t> panel0(out.values.begin(), out.values.begin() + c.expected.size());
        EXPECT_EQ(panel0, c.expected);
    }
}

TEST(Sharpening, EnergiesAboveTheLimitCountAs1023) {
    auto param = testing::IdentityBlock(2, 1, 2);
    param->energyTables[0][7] = 5000;
    param->energyTables[1][7] = 1024;
    param->energyTables[2][7] = 1023;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 7, 7, 7));
    EXPECT_EQ(out.At(0, 0, 0), 1023);
    EXPECT_EQ(out.At(1, 0, 1), 1023);
    EXPECT_EQ(out.At(2, 0, 0), 1023);
}

}  // namespace
}  // namespace ipxv20p
