/*
 * Tests the two exports of IPXV20P.dll as a caller meets them. The fixture installs the built
 * module into a sandbox, loads it and looks up ImageProcessing and ImageAvrCalc, failing if either
 * is missing, and frees it after each test. ImageProcessing is checked for the four-panel layout
 * it writes, for leaving the output alone when it refuses, and for carrying nothing from one call
 * to the next. ImageAvrCalc is checked for its three per-plane means and its edge cases.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <array>
#include <vector>

#include "blocks.h"
#include "ImageParam.h"

namespace {

class Exports : public ::testing::Test {
  protected:
    void SetUp() override {
        module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr);
        process = reinterpret_cast<ImageProcessingProc>(GetProcAddress(module, "ImageProcessing"));
        average = reinterpret_cast<ImageAvrCalcProc>(GetProcAddress(module, "ImageAvrCalc"));
        ASSERT_NE(process, nullptr);
        ASSERT_NE(average, nullptr);
    }
    void TearDown() override {
        if (module != nullptr) FreeLibrary(module);
    }

    // box is declared before path, so the sandbox is constructed before InstallModule runs in
    // path's initializer.
    winplat::control::Sandbox box;
    std::u16string path = winplat::control::InstallModule(XV20P_MODULE_DIR "/IPXV20P.dll");
    HMODULE module = nullptr;
    ImageProcessingProc process = nullptr;
    ImageAvrCalcProc average = nullptr;
};

TEST_F(Exports, ImageProcessingWritesFourPanels) {
    // With identity tables the energy equals the byte value. Each 4-long line therefore reads 0,
    // the plane's two values, 0, and the fourth panel shows 0x55 at the image positions with
    // overcoatFill 0x0155.
    auto param = ipxv20p::testing::IdentityBlock(2, 1, 4);
    param->overcoatFill = 0x0155;
    const std::vector<uint8_t> planes = {1, 2, 3, 4, 5, 6};
    std::vector<uint16_t> out(16, ipxv20p::testing::kUntouched);
    EXPECT_EQ(process(planes.data(), out.data(), param.get()), 0);
    EXPECT_EQ(out, (std::vector<uint16_t>{0, 1, 2, 0, 0, 3, 4, 0, 0, 5, 6, 0, 0, 0x55, 0x55, 0}));
}

TEST_F(Exports, ImageProcessingLeavesTheOutputAloneForABadBlock) {
    auto param = ipxv20p::testing::IdentityBlock(2, 1, 4);
    // A line length shorter than the width makes the block bad. ImageProcessing still returns 0,
    // so only the untouched buffer shows the refusal.
    param->lineLength = 1;
    const std::vector<uint8_t> planes = {1, 2, 3, 4, 5, 6};
    std::vector<uint16_t> out(16, ipxv20p::testing::kUntouched);
    EXPECT_EQ(process(planes.data(), out.data(), param.get()), 0);
    EXPECT_EQ(process(nullptr, out.data(), param.get()), 0);
    EXPECT_EQ(process(planes.data(), out.data(), nullptr), 0);
    EXPECT_EQ(out, std::vector<uint16_t>(16, ipxv20p::testing::kUntouched));
}

// The module keeps one working state for the process; nothing of one call may reach the next.
TEST_F(Exports, EveryCallStartsAfresh) {
    auto matte = ipxv20p::testing::IdentityBlock(8, 3, 8);
    matte->overcoatMatte = 1;
    const auto mattePlanes = ipxv20p::testing::FlatPlanes(*matte, 1, 2, 3);
    std::vector<uint16_t> first(4 * 3 * 8), second(4 * 3 * 8);
    process(mattePlanes.data(), first.data(), matte.get());
    process(mattePlanes.data(), second.data(), matte.get());
    EXPECT_EQ(second, first);  // the same overcoat pattern again

    // A warm-up floor no line reaches, left behind by one call, must not hold back the next.
    auto warm = ipxv20p::testing::IdentityBlock(4, 3, 4);
    for (int panel = 0; panel < 4; ++panel) {
        warm->warmupTables[panel][200] = 1024;
        warm->warmupStepScale[panel] = 32768;
        warm->warmupStep[panel] = 100;
        warm->warmupFloorScale[panel] = 32768;
    }
    auto floored = std::make_unique<ImageParam>(*warm);
    for (auto& floor : floored->warmupFloor) floor = 1000;
    const auto planes = ipxv20p::testing::FlatPlanes(*warm, 200, 200, 200);
    std::vector<uint16_t> out(4 * 3 * 4);
    process(planes.data(), out.data(), floored.get());
    EXPECT_EQ(out[8], 200);
    process(planes.data(), out.data(), warm.get());
    EXPECT_EQ((std::vector<uint16_t>{out[0], out[4], out[8]}),
              (std::vector<uint16_t>{200, 199, 198}));
}

TEST_F(Exports, ImageAvrCalcWritesThreeMeans) {
    const std::vector<uint8_t> planes = {10, 20, 100, 101, 255, 0};
    std::array<uint8_t, 4> out = {7, 7, 7, 7};
    EXPECT_EQ(average(planes.data(), 2, 1, out.data()), 0);
    // The means are truncated: (100+101)/2 gives 100 and (255+0)/2 gives 127. The fourth byte
    // stays 7, so exactly three bytes are written.
    EXPECT_EQ(out, (std::array<uint8_t, 4>{15, 100, 127, 7}));
    EXPECT_EQ(average(planes.data(), 0, 1, out.data()), 0);
    // A zero width gives zeros rather than failing.
    EXPECT_EQ(out, (std::array<uint8_t, 4>{0, 0, 0, 7}));
    // A null output still returns 0.
    EXPECT_EQ(average(planes.data(), 2, 1, nullptr), 0);
}

}  // namespace
