/*
 * Checks which parts of an image-parameter block the energy pipeline's output depends on.
 * RichBlock and RichPlanes use fixed seeds to build a block with sharpening, the thermal model and
 * matte overcoat switched on, plus a random image. Each test runs the pipeline through
 * testing::Run, alters the block and compares the energies. The first two require no change after
 * scribbling over unread parts, or over the sharpening values with sharpening off. The third shows
 * that runs repeat and that clearing any one switch changes the output, so the first two are not
 * met trivially.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blocks.h"

namespace ipxv20p {
namespace {

// A block with every step switched on and tables of varied values.
std::unique_ptr<ImageParam> RichBlock() {
    auto param = testing::IdentityBlock(37, 40, 50, 3);
    // The fixed seed makes every call build identical tables; the last test depends on this, since
    // it compares a freshly built block with an earlier one.
    std::mt19937 rng(7);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (int panel = 0; panel < 4; ++panel) {
        for (int v = 0; v < 256; ++v) {
            // Value 0 keeps energy 0 as in the identity block, and the bounds given to pick are
            // inclusive.
            param->energyTables[panel][v] = static_cast<uint16_t>(v == 0 ? 0 : pick(1, 1100));
            param->warmupTables[panel][v] = static_cast<uint16_t>(pick(0, 2048));
            param->historyGainUp[panel][v] = static_cast<int16_t>(pick(-300, 300));
            param->historyGainDown[panel][v] = static_cast<int16_t>(pick(-300, 300));
            param->bottomTables[panel][v] = static_cast<uint16_t>(pick(0, 500));
        }
        for (auto& f : param->bottomFactors[panel]) f = static_cast<uint16_t>(pick(0, 1024));
        ThermalRecord& r = param->thermalRecords[panel];
        r.capacity1 = 4000;
        r.capacity2 = 3000;
        // capacity3 differs by panel, so no two thermal records are alike.
        r.capacity3 = 2000 + panel;
        r.initial3 = 500;
        testing::SetHeadExchanges(r);
        param->energyLimit[panel] = 1000;
        param->sharpenHorizontal[panel] = 40;
        param->sharpenVertical[panel] = 30;
        param->coringThreshold[panel] = 4;
        param->warmupStepScale[panel] = 32768;
        param->warmupStep[panel] = 500;
        param->warmupLimitScale[panel] = 1024;
        param->warmupLimit[panel] = 20;
    }
    for (auto& f : param->sideFactors) f = static_cast<uint16_t>(pick(0, 1024));
    for (auto& t : param->sideTable) t = static_cast<uint16_t>(pick(0, 300));
    param->sharpenSwitch = 1;
    param->thermalSwitch = 1;
    param->overcoatMatte = 1;
    return param;
}

std::vector<uint8_t> RichPlanes(const ImageParam& param) {
    // Three planes of width*height bytes, filled from a fixed seed so every test sees the same
    // image.
    std::vector<uint8_t> planes(3 * param.imageWidth * param.imageHeight);
    std::mt19937 rng(11);
    for (auto& v : planes) v = static_cast<uint8_t>(rng() % 256);
    return planes;
}

// Every area that the pipeline must not read, overwritten with other values.
void ScribbleOverUnreadParts(ImageParam& p) {
    // Index 4 is the slot after the four panels that RichBlock fills.
    const int slot = 4;
    for (int v = 0; v < 256; ++v) {
        p.energyTables[slot][v] = p.warmupTables[slot][v] = p.bottomTables[slot][v] = 999;
        p.historyGainUp[slot][v] = p.historyGainDown[slot][v] = -999;
    }
    for (auto& f : p.bottomFactors[slot]) f = 999;
    std::memset(&p.thermalRecords[slot], 0x5A, sizeof p.thermalRecords[slot]);
    for (auto& r : p.thermalRecords) {
        for (auto& w : r.unused13) w = 12345;
        for (auto& w : r.unused18) w = -12345;
    }
    p.warmupStepScale[slot] = p.warmupFloorScale[slot] = p.warmupLimitScale[slot] = 77;
    p.warmupStep[slot] = p.warmupFloor[slot] = p.warmupLimit[slot] = 77;
    p.energyLimit[slot] = 0xFFFF;
    p.sharpenHorizontal[slot] = p.sharpenVertical[slot] = p.coringThreshold[slot] = 77;
    std::memset(p.reserved14528, 0xA5, sizeof p.reserved14528);
    std::memset(p.reserved15838, 0xA5, sizeof p.reserved15838);
    std::memset(p.reserved15956, 0xA5, sizeof p.reserved15956);
    std::memset(p.reserved15961, 0xA5, sizeof p.reserved15961);
    p.greyFlag = 1;
}

TEST(ImageParamBlock, UnreadSlotsAndBytesDoNotChangeTheEnergies) {
    auto param = RichBlock();
    const auto planes = RichPlanes(*param);
    const auto reference = testing::Run(*param, planes);
    // Without this check, two refused runs would both leave the buffer untouched and compare
    // equal.
    ASSERT_TRUE(reference.ran);
    ScribbleOverUnreadParts(*param);
    EXPECT_EQ(testing::Run(*param, planes).values, reference.values);
}

TEST(ImageParamBlock, WithSharpeningOffTheSharpeningValuesDoNotMatter) {
    auto param = RichBlock();
    // Sharpening is switched off before the reference is taken; the sharpening values are then
    // pushed to extremes, and the output must not move.
    param->sharpenSwitch = 0;
    const auto planes = RichPlanes(*param);
    const auto reference = testing::Run(*param, planes);
    for (int panel = 0; panel < 4; ++panel) {
        param->sharpenHorizontal[panel] = 65535;
        param->sharpenVertical[panel] = 1;
        param->coringThreshold[panel] = 300;
    }
    EXPECT_EQ(testing::Run(*param, planes).values, reference.values);
}

TEST(ImageParamBlock, EveryStepLeavesItsMarkAndCallsRepeat) {
    // Guards the invariance tests above: each switch of the rich block changes its output.
    auto param = RichBlock();
    const auto planes = RichPlanes(*param);
    const auto reference = testing::Run(*param, planes);
    // A second run of the same block must match, so any difference below comes from the switch
    // alone.
    EXPECT_EQ(testing::Run(*param, planes).values, reference.values);
    // The pointer to member walks the three uint16_t switches and clears each on a fresh
    // RichBlock. That block equals the reference block in every other field because its seeds are
    // fixed.
    for (uint16_t ImageParam::*field :
         {&ImageParam::sharpenSwitch, &ImageParam::thermalSwitch, &ImageParam::overcoatMatte}) {
        auto changed = RichBlock();
        (*changed).*field = 0;
        EXPECT_NE(testing::Run(*changed, planes).values, reference.values);
    }
}

}  // namespace
}  // namespace ipxv20p
