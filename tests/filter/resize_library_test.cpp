/*
 * Drives the resize library QMXV20P.dll through its exported entry points, loading it from the
 * path that InstallModule returns. Resize replays one whole job: Initialize, SetResizeType,
 * SetImageSize, ResizeExecute, GetImageSize, GetImage, the two buffer deletions and Finish. Any
 * checked nonzero return ends the job as {0, 0}. The tests check the shrunk size and the averaged
 * pixels, that calls out of that order fail, and that a job left unfinished does not block the
 * next. Two variant builds are also checked: one without Finish, and one that cannot be loaded.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <ResizeEntryPoints.h>

#include <string>
#include <vector>

namespace {

class ResizeLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        module =
            LoadLibraryW(winplat::control::InstallModule(XV20P_MODULE_DIR "/QMXV20P.dll").c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }
    template <typename F>
    F Entry(const char* name) {
        // Casts the export to the function type the caller names, which must match the export's
        // real signature.
        return reinterpret_cast<F>(GetProcAddress(module, name));
    }
    // Initialize, the two deletions and Finish take nothing.
    int32_t Call(const char* name) { return Entry<filter::InitializeProc>(name)(); }

    // The dialog's sequence; returns the new size, or {0, 0} when a step failed.
    std::pair<int32_t, int32_t> Resize(std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                                       int32_t target) {
        // Any nonzero step return ends the job early with {0, 0}; the result of SetImageSize is
        // not checked.
        if (Call("Initialize") != 0) return {0, 0};
        if (Entry<filter::SetResizeTypeProc>("SetResizeType")(5) != 0) return {0, 0};
        // target is the new width, and the height follows the proportions: 640 x 480 at 120 gives
        // 90.
        Entry<filter::SetImageSizeProc>("SetImageSize")(width, height, target, 1);
        if (Entry<filter::ResizeExecuteProc>("ResizeExecute")(pixels.data(), 3) != 0) return {0, 0};
        int32_t w = 0, h = 0;
        if (Entry<filter::GetImageSizeProc>("GetImageSize")(&w, &h) != 0) return {0, 0};
        // GetImage writes into the same vector, whose first w x h x 3 bytes then hold the new
        // image; the vector keeps its old size.
        if (Entry<filter::GetImageProc>("GetImage")(pixels.data()) != 0) return {0, 0};
        // || stops at the first failing call, so a failed deletion skips Finish.
        if (Call("DeleteInputBuffer") || Call("DeleteOutputBuffer") || Call("Finish"))
            return {0, 0};
        return {w, h};
    }

    winplat::control::Sandbox box;
    HMODULE module = nullptr;
};

TEST_F(ResizeLibrary, ShrinksToTheTargetWidthKeepingTheProportions) {
    struct Case {
        int32_t width, height, newWidth, newHeight;
    };
    // 640 x 480 and 160 x 120 both shrink to 120 x 90, and 120 x 90 is already at the target
    // width.
    for (Case c : {Case{640, 480, 120, 90}, Case{160, 120, 120, 90}, Case{120, 90, 120, 90}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 3);
        for (size_t i = 0; i < pixels.size(); i += 3) {
            pixels[i] = 10;
            pixels[i + 1] = 128;
            pixels[i + 2] = 250;
        }
        auto [w, h] = Resize(pixels, c.width, c.height, 120);
        EXPECT_EQ(w, c.newWidth);
        EXPECT_EQ(h, c.newHeight);
        // A flat picture stays flat.
        for (size_t i = 0; i < static_cast<size_t>(w) * h * 3; i += 3)
            ASSERT_EQ((std::vector<uint8_t>(pixels.begin() + i, pixels.begin() + i + 3)),
                      (std::vector<uint8_t>{10, 128, 250}))
                << c.width << "x" << c.height << " at " << i;
    }
}

TEST_F(ResizeLibrary, AveragesTheAreaEachPixelCovers) {
    // 4 x 2 pixels: black, white, grey 100, grey 200 columns; halved to 2 x 1.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 2; ++y)
        for (uint8_t v : {0, 255, 100, 200}) pixels.insert(pixels.end(), {v, v, v});
    // Halving 4 x 2 to width 2 gives 2 x 1, with each new pixel averaging a 2 x 2 block.
    auto [w, h] = Resize(pixels, 4, 2, 2);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(pixels[0], 128);  // (0 + 255) / 2, rounded
    // (100 + 200) / 2 = 150.
    EXPECT_EQ(pixels[3], 150);
}

TEST_F(ResizeLibrary, CallsOutOfTurnFail) {
    int32_t w = 0, h = 0;
    uint8_t buffer[3] = {};
    // Before Initialize, the size and image reads and Finish fail. After it, resize type 4 is
    // refused, executing without a size fails, and a zero width is refused.
    EXPECT_NE(Entry<filter::GetImageSizeProc>("GetImageSize")(&w, &h), 0);
    EXPECT_NE(Entry<filter::GetImageProc>("GetImage")(buffer), 0);
    EXPECT_NE(Call("Finish"), 0);
    ASSERT_EQ(Call("Initialize"), 0);
    EXPECT_NE(Entry<filter::SetResizeTypeProc>("SetResizeType")(4), 0);
    EXPECT_NE(Entry<filter::ResizeExecuteProc>("ResizeExecute")(buffer, 3), 0);
    EXPECT_NE(Entry<filter::SetImageSizeProc>("SetImageSize")(0, 90, 120, 1), 0);
    // A job left unfinished does not block the next one.
    std::vector<uint8_t> pixels(640 * 480 * 3, 7);
    // Resize starts over with Initialize, and the job succeeds although the earlier one was never
    // finished.
    EXPECT_EQ(Resize(pixels, 640, 480, 120), std::make_pair(120, 90));
}

TEST(ResizeLibraryVariants, OneLacksFinishAndOneCannotBeLoaded) {
    winplat::control::Sandbox box;
    // Each variant is installed to its own folder. One exports DeleteOutputBuffer but no Finish,
    // and the other fails LoadLibraryW outright.
    auto lacking = winplat::control::InstallModule(
        XV20P_MODULE_DIR "/variants/WithoutFinish/QMXV20P.dll", u"C:\\lacking");
    HMODULE module = LoadLibraryW(lacking.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "DeleteOutputBuffer"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Finish"), nullptr);
    FreeLibrary(module);

    auto refusing = winplat::control::InstallModule(
        XV20P_MODULE_DIR "/variants/Unloadable/QMXV20P.dll", u"C:\\refusing");
    EXPECT_EQ(LoadLibraryW(refusing.c_str()), nullptr);
}

}  // namespace
