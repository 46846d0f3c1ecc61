// A stretched plain copy of a 24-bit picture against a model of the box filter written here:
// each pixel the average of the source cells under it, weighted by their overlaps and rounded
// to the nearest value, halves upwards.
#include <gtest/gtest.h>
#include <winddi.h>
#include <windows.h>

#include <cstdint>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

uint32_t Noise(LONG x, LONG y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    return (h ^ (h >> 13)) & 0xFFFFFF;
}

// The overlap of destination cell `j` of `d` cells with source cell `i` of `s` cells, in units
// of 1 / d of a source cell.
int64_t Overlap(int64_t j, int64_t s, int64_t d, int64_t i) {
    return std::max<int64_t>(0, std::min((j + 1) * s, (i + 1) * d) - std::max(j * s, i * d));
}

// The model's colour of destination pixel (x, y) of a dw x dh stretch of the whole sw x sh
// source, whose pixel values `at` gives in the destination's byte order.
template <typename At>
uint32_t Model(LONG x, LONG y, LONG sw, LONG sh, LONG dw, LONG dh, At at) {
    int64_t sum[3] = {0, 0, 0}, total = 0;
    for (LONG j = y * sh / dh; j < sh && j <= (y + 1) * int64_t{sh} / dh; ++j)
        for (LONG i = x * sw / dw; i < sw && i <= (x + 1) * int64_t{sw} / dw; ++i) {
            const int64_t w = Overlap(x, sw, dw, i) * Overlap(y, sh, dh, j);
            const uint32_t c = at(i, j);
            for (int k = 0; k < 3; ++k) sum[k] += w * ((c >> (8 * k)) & 0xFF);
            total += w;
        }
    uint32_t color = 0;
    for (int k = 0; k < 3; ++k)
        color |= static_cast<uint32_t>((sum[k] + total / 2) / total) << (8 * k);
    return color;
}

uint32_t Swapped(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16);
}

TEST(StretchedCopy, EveryPixelIsTheRoundedBoxAverage) {
    struct Case {
        LONG sw, sh, dw, dh;
        bool swap;  // a program's BGR picture on the RGB device
    };
    const Case cases[] = {
        {14, 9, 21, 14, false},    // one and a half times
        {700, 3, 1051, 5, true},   // a picture of two thirds of the page onto its width
        {1050, 2, 2101, 4, true},  // the page's width at zoom 200
        {15, 12, 10, 8, false},    // shrunk unevenly
        {2048, 2048, 5, 3, true},  // the largest total of 32-bit sums
        {2049, 2048, 5, 3, true},  // beyond it
        {3, 1, 40, 7, false},      // enlarged many times
    };
    XLATEOBJ swap{};
    swap.iSrcType = PAL_BGR;
    swap.iDstType = PAL_RGB;
    for (const Case& c : cases) {
        Canvas src(c.sw, c.sh);
        for (LONG y = 0; y < c.sh; ++y)
            for (LONG x = 0; x < c.sw; ++x) src.Set(x, y, Noise(x, y));
        Canvas dst(c.dw + 2, c.dh + 2, 0x123456);
        RECTL to{1, 1, 1 + c.dw, 1 + c.dh}, from{0, 0, c.sw, c.sh};
        ASSERT_TRUE(EngStretchBlt(dst.so(), src.so(), nullptr, nullptr, c.swap ? &swap : nullptr,
                                  nullptr, nullptr, &to, &from, nullptr, HALFTONE));
        auto at = [&](LONG x, LONG y) { return c.swap ? Swapped(Noise(x, y)) : Noise(x, y); };
        for (LONG y = 0; y < c.dh + 2; ++y)
            for (LONG x = 0; x < c.dw + 2; ++x) {
                const bool inside = x >= 1 && y >= 1 && x <= c.dw && y <= c.dh;
                const uint32_t want =
                    inside ? Model(x - 1, y - 1, c.sw, c.sh, c.dw, c.dh, at) : 0x123456;
                ASSERT_EQ(dst.Get(x, y), want)
                    << "case " << (&c - cases) << " at " << x << ", " << y;
            }
    }
}

// A bottom-up source keeps its rows in the other order in memory; the picture is the same.
TEST(StretchedCopy, BottomUpSourceGivesTheSamePicture) {
    constexpr LONG kWidth = 9, kHeight = 7, kStride = 28;
    HBITMAP bitmap = EngCreateBitmap({kWidth, kHeight}, kStride, BMF_24BPP, 0, nullptr);
    SURFOBJ* up = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
    ASSERT_NE(up, nullptr);
    Canvas down(kWidth, kHeight);
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) {
            down.Set(x, y, Noise(x, y));
            BYTE* p = static_cast<BYTE*>(up->pvScan0) + y * up->lDelta + 3 * x;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<BYTE>(Noise(x, y) >> (8 * k));
        }
    Canvas fromUp(20, 15), fromDown(20, 15);
    RECTL to{0, 0, 20, 15}, from{0, 0, kWidth, kHeight};
    ASSERT_TRUE(EngStretchBlt(fromUp.so(), up, nullptr, nullptr, nullptr, nullptr, nullptr, &to,
                              &from, nullptr, HALFTONE));
    ASSERT_TRUE(EngStretchBlt(fromDown.so(), down.so(), nullptr, nullptr, nullptr, nullptr, nullptr,
                              &to, &from, nullptr, HALFTONE));
    for (LONG y = 0; y < 15; ++y)
        for (LONG x = 0; x < 20; ++x) ASSERT_EQ(fromUp.Get(x, y), fromDown.Get(x, y));
    EngUnlockSurface(up);
    EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
}

}  // namespace
