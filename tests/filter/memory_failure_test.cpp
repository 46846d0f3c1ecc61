// Module memory blocks: what the module does when one cannot be allocated, and that it keeps
// none it does not hand out.
#include <gtest/gtest.h>
#include <winplat/control/memory.h>

#include <ImageParam.h>

#include <cstring>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"

namespace {

using filter_test::FilterModule;
using filter_test::IsLoaded;
using filter_test::OpenHandle;
using winplat::control::AllocationFailure;
using winplat::control::LiveMemoryBlocks;

// Loads the module with the recording image-processing double before every test.
class ModuleMemory : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(env.Load()); }
    FilterModule env{{filter_test::kResizeLibrary, filter_test::kColorMatchLibrary,
                      filter_test::kFakeImageProcessing}};
};

// Open allocates exactly one block. Close keeps it, and only disposPtr releases it.
TEST_F(ModuleMemory, HandlesComeBackThroughDisposPtrOnly) {
    const size_t before = LiveMemoryBlocks();
    FilterHandle* h = env.api.open(nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LiveMemoryBlocks(), before + 1);
    env.api.close(h);
    EXPECT_EQ(LiveMemoryBlocks(), before + 1);
    env.api.disposPtr(h);
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

// With the first allocation failing, open returns null with FILTER_ERROR_MEMORY before the resize
// library is loaded and keeps no block.
TEST_F(ModuleMemory, OpenWithoutMemory) {
    const size_t before = LiveMemoryBlocks();
    AllocationFailure failure(1);
    int16_t err = -1;
    EXPECT_EQ(env.api.open(&err), nullptr);
    EXPECT_EQ(err, FILTER_ERROR_MEMORY);
    EXPECT_FALSE(IsLoaded(u"QMXV20P.dll"));
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

// Without an image-processing library, binding fails during open, and the handle's block is
// released again.
TEST(ModuleMemoryBinding, AFailedBindingFreesTheHandle) {
    FilterModule env({filter_test::kResizeLibrary, filter_test::kColorMatchLibrary, ""});
    ASSERT_NO_FATAL_FAILURE(env.Load());
    const size_t before = LiveMemoryBlocks();
    EXPECT_EQ(env.api.open(nullptr), nullptr);
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

// Three stages are turned on and initpage runs before any allocation is made to fail. filterDo
// must then succeed while every allocation fails, so the page pass can only use blocks made
// earlier. The page is 20 x 10 x 3 = 600 bytes.
TEST_F(ModuleMemory, TheWholePagePassAllocatesNothing) {
    OpenHandle h(env.api);
    FilterSettings s = h.Settings();
    s.colorMatching = s.colorAdjust = s.unsharpMask = 1;
    s.saturation = 4;
    ASSERT_TRUE(h.SetSettings(s));
    ASSERT_EQ(env.api.initpage(h.get(), 20, 10, 0, nullptr), 1);
    std::vector<uint8_t> page(600, 90);
    AllocationFailure failure(winplat::control::kEveryAllocation);
    int16_t err = -1;
    EXPECT_EQ(env.api.filterDo(h.get(), page.data(), 0, 0, 0, 0, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
}

TEST_F(ModuleMemory, ARegionBandThatCannotBeAllocated) {
    OpenHandle h(env.api);
    ASSERT_EQ(env.api.initpage(h.get(), 4, 4, 1, nullptr), 1);
    std::vector<uint8_t> page(48);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> swapped = page;
    // Exchanges bytes 0 and 2 of every 3-byte pixel across the whole page. The failed call is
    // expected to leave this result.
    for (size_t i = 0; i < swapped.size(); i += 3) std::swap(swapped[i], swapped[i + 2]);
    const size_t before = LiveMemoryBlocks();
    AllocationFailure failure(1);
    int16_t err = -1;
    EXPECT_EQ(env.api.filterDo(h.get(), page.data(), 2, 2, 1, 1, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_MEMORY);
    // The swap happened; nothing else did.
    EXPECT_EQ(page, swapped);
    EXPECT_EQ(LiveMemoryBlocks(), before);
}

// do2 in grey and turned mode needs three work buffers. Each nth allocation is made to fail in
// turn, and the call must return 0 with FILTER_ERROR_MEMORY, keep no block and leave the module's
// parameter block unchanged.
TEST_F(ModuleMemory, InkPlaneWorkBuffers) {
    OpenHandle h(env.api);
    ASSERT_EQ(env.api.initpage(h.get(), 3, 2, 0, nullptr), 1);
    ImageParam param;
    std::memset(&param, 0, sizeof param);
    param.imageWidth = 3;
    param.imageHeight = 2;
    param.greyFlag = 1;
    const std::vector<uint8_t> image(18, 100);
    std::vector<uint16_t> out(24);
    std::vector<uint8_t> before(sizeof(ImageParam));
    // The block is recorded before the failing calls, to show that a failed do2 does not store the
    // caller's `param`.
    env.api.getImageParam(0, before.data());
    const size_t blocks = LiveMemoryBlocks();
    // Grey image, turned image, planes: each one failing in turn.
    for (int nth : {1, 2, 3}) {
        AllocationFailure failure(nth);
        int16_t err = -1;
        EXPECT_EQ(env.api.do2(h.get(), image.data(), out.data(), 0, 0, &param, 1, &err), 0) << nth;
        EXPECT_EQ(err, FILTER_ERROR_MEMORY) << nth;
        EXPECT_EQ(LiveMemoryBlocks(), blocks) << nth;
        std::vector<uint8_t> after(sizeof(ImageParam));
        env.api.getImageParam(0, after.data());
        EXPECT_EQ(after, before) << nth;
    }
    // With no failure injected the same call succeeds and still leaves no extra block behind.
    EXPECT_EQ(env.api.do2(h.get(), image.data(), out.data(), 0, 0, &param, 1, nullptr), 1);
    EXPECT_EQ(LiveMemoryBlocks(), blocks);
}

}  // namespace
