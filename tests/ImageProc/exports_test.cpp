#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/testing.h>

#include <array>
#include <vector>

#include "Blocks.h"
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

    winplat::testing::Sandbox box;
    std::u16string path = winplat::testing::InstallModule(XV20P_MODULE_DIR "/IPXV20P.dll");
    HMODULE module = nullptr;
    ImageProcessingProc process = nullptr;
    ImageAvrCalcProc average = nullptr;
};

TEST_F(Exports, ImageProcessingWritesFourPanels) {
    auto param = ipxv20p::testing::IdentityBlock(2, 1, 4);
    param->overcoatFill = 0x0155;
    const std::vector<uint8_t> planes = {1, 2, 3, 4, 5, 6};
    std::vector<uint16_t> out(16, ipxv20p::testing::kUntouched);
    EXPECT_EQ(process(planes.data(), out.data(), param.get()), 0);
    EXPECT_EQ(out, (std::vector<uint16_t>{0, 1, 2, 0, 0, 3, 4, 0, 0, 5, 6, 0, 0, 0x55, 0x55, 0}));
}

TEST_F(Exports, ImageProcessingLeavesTheOutputAloneForABadBlock) {
    auto param = ipxv20p::testing::IdentityBlock(2, 1, 4);
    param->lineLength = 1;
    const std::vector<uint8_t> planes = {1, 2, 3, 4, 5, 6};
    std::vector<uint16_t> out(16, ipxv20p::testing::kUntouched);
    EXPECT_EQ(process(planes.data(), out.data(), param.get()), 0);
    EXPECT_EQ(process(nullptr, out.data(), param.get()), 0);
    EXPECT_EQ(process(planes.data(), out.data(), nullptr), 0);
    EXPECT_EQ(out, std::vector<uint16_t>(16, ipxv20p::testing::kUntouched));
}

TEST_F(Exports, ImageAvrCalcWritesThreeMeans) {
    const std::vector<uint8_t> planes = {10, 20, 100, 101, 255, 0};
    std::array<uint8_t, 4> out = {7, 7, 7, 7};
    EXPECT_EQ(average(planes.data(), 2, 1, out.data()), 0);
    EXPECT_EQ(out, (std::array<uint8_t, 4>{15, 100, 127, 7}));
    EXPECT_EQ(average(planes.data(), 0, 1, out.data()), 0);
    EXPECT_EQ(out, (std::array<uint8_t, 4>{0, 0, 0, 7}));
    EXPECT_EQ(average(planes.data(), 2, 1, nullptr), 0);
}

}  // namespace
