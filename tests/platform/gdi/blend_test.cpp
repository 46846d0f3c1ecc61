/*
 * Drives the engine's transparent and alpha blits on small Canvas bitmaps and reads the results
 * back pixel by pixel. Each test also passes one input that the call must refuse.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>

#include "canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::Rows;

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

TEST(TransparentBlt, SkipsTheTransparentColourAndStretches) {
    Canvas src(2, 1), dst(4, 1, kGreen);
    src.Set(0, 0, kRed);
    src.Set(1, 0, kWhite);
    RECTL to{0, 0, 4, 1}, from{0, 0, 2, 1};
    ASSERT_TRUE(EngTransparentBlt(dst.so(), src.so(), nullptr, nullptr, &to, &from, kWhite, 0));
    // Stretching 2 source pixels to 4 doubles each one. The red pixel covers x 0 and 1, and the
    // white one matches the transparent colour, so x 2 and 3 keep their green.
    EXPECT_EQ(dst.Picture(kRed), Rows({"##.."}));
    EXPECT_EQ(dst.Picture(kGreen), Rows({"..##"}));
    // Left is greater than right here, so the call must return false.
    RECTL backwards{4, 0, 0, 1};
    EXPECT_FALSE(
        EngTransparentBlt(dst.so(), src.so(), nullptr, nullptr, &backwards, &from, kWhite, 0));
}

TEST(AlphaBlend, ConstantAndPerPixelAlpha) {
    // The source is white and the destination black, so a constant alpha of 128 gives each channel
    // 0xFF x 128 / 255 = 0x80.
    Canvas dst(2, 1, 0x000000), src(2, 1, 0xFFFFFF);
    RECTL r{0, 0, 2, 1};
    BLENDOBJ half{{AC_SRC_OVER, 0, 128, 0}};
    ASSERT_TRUE(EngAlphaBlend(dst.so(), src.so(), nullptr, nullptr, &r, &r, &half));
    EXPECT_EQ(dst.Get(0, 0), 0x808080u);  // 255 x 128 / 255

    // a premultiplied 32-bit source: pixel 0 opaque red, pixel 1 half-transparent grey
    Canvas argb(2, 1, 0, BMF_32BPP);
    // Pixel 0 has alpha 0xFF, so the result is the source itself: 0x0000FF + 200 x (255 - 255) /
    // 255 = red.
    argb.Set(0, 0, 0xFF0000FF);
    argb.Set(1, 0, 0x80404040);
    Canvas under(2, 1, 0xC8C8C8);
    BLENDOBJ perPixel{{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}};
    ASSERT_TRUE(EngAlphaBlend(under.so(), argb.so(), nullptr, nullptr, &r, &r, &perPixel));
    EXPECT_EQ(under.Get(0, 0), kRed);
    EXPECT_EQ(under.Get(1, 0), 0xA4A4A4u);  // 0x40 + 200 x (255 - 128) / 255

    // A blend operation of 1 is not AC_SRC_OVER, so the call must fail.
    BLENDOBJ unknown{{1, 0, 255, 0}};
    EXPECT_FALSE(EngAlphaBlend(dst.so(), src.so(), nullptr, nullptr, &r, &r, &unknown));
}

}  // namespace
