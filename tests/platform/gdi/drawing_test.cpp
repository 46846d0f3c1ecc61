/*
 * Draws shapes, lines, images and text on a 40 x 30 printed page and reads the result back with
 * Pixel. Drawing runs every case twice, with a band height of 0 and of 7. Print opens the page,
 * runs the drawing callback between Begin and Finish, and deletes the DC whatever happens. The
 * final test prints one busy page at three band heights and compares the output bytes.
 */
#include <algorithm>
#include <functional>
#include <iterator>

#include "printing.h"

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// Each case draws on a 40 x 30 page, once as one band and once in bands of 7 rows (0, 7, 14,
// 21, 28), so that every shape that crosses a band edge is drawn in parts.
class Drawing : public gdi_test::Printing, public ::testing::WithParamInterface<LONG> {
  protected:
    // Prints one page with `draw`; false when a call fails.
    bool Print(const std::function<bool(HDC)>& draw) {
        // GetParam() is the band height from INSTANTIATE_TEST_SUITE_P: 0 for one band, 7 for bands
        // of 7 rows.
        HDC dc = Open({40, 30, GetParam()});
        if (!dc) return false;
        // The && chain stops at the first failure, so a failed Begin or draw skips Finish.
        // DeleteDC then aborts any open document.
        bool ok = Begin(dc) && draw(dc) && Finish(dc);
        DeleteDC(dc);
        return ok;
    }
    size_t Count(uint32_t c) {
        size_t n = 0;
        for (LONG y = 0; y < 30; ++y)
            for (LONG x = 0; x < 40; ++x) n += Pixel(x, y) == c;
        return n;
    }
};

TEST_P(Drawing, RectangleFillsInsideItsOutline) {
    ASSERT_TRUE(Print([](HDC dc) {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        SelectObject(dc, red);
        bool ok = Rectangle(dc, 2, 5, 10, 11);  // crosses the band edge at 7
        SelectObject(dc, GetStockObject(NULL_PEN));
        // With NULL_PEN the filled area loses one pixel on the right and bottom. The square 20..24
        // x 5..9 fills only 20..22 x 5..7, which is 3 x 3 pixels.
        ok = ok && Rectangle(dc, 20, 5, 24, 9);  // no outline: one pixel less each way
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
        return ok;
    }));
    // The black outline of the 8 x 6 rectangle is two rows of 8 plus two sides of 4 rows, which is
    // 24 pixels. Its red interior is 6 x 4, and the outline-free square adds 3 x 3.
    EXPECT_EQ(Count(kBlack), 2u * 8 + 2u * 4);
    EXPECT_EQ(Count(kRed), 6u * 4 + 3u * 3);
    EXPECT_EQ(Pixel(2, 5), kBlack);
    EXPECT_EQ(Pixel(9, 10), kBlack);
    EXPECT_EQ(Pixel(10, 10), kWhite);
    EXPECT_EQ(Pixel(3, 6), kRed);
    EXPECT_EQ(Pixel(8, 9), kRed);
    EXPECT_EQ(Pixel(20, 5), kRed);
    EXPECT_EQ(Pixel(23, 8), kWhite);
}

TEST_P(Drawing, EllipseIsFilledAndSymmetric) {
    ASSERT_TRUE(Print([](HDC dc) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        SelectObject(dc, GetStockObject(NULL_PEN));
        return Ellipse(dc, 5, 3, 27, 25) != 0;
    }));
    double area = static_cast<double>(Count(kBlack));
    // The box is 22 x 22, but with no pen the filled area is 21 x 21, which has a radius of 10.5.
    // The tolerance of 20 allows for edge rounding.
    EXPECT_NEAR(area, 3.14159 * 10.5 * 10.5, 20);
    EXPECT_EQ(Pixel(15, 13), kBlack);
    EXPECT_EQ(Pixel(5, 3), kWhite);
    for (LONG y = 3; y < 25; ++y)
        for (LONG x = 5; x < 16; ++x) EXPECT_EQ(Pixel(x, y), Pixel(30 - x, y)) << x << "," << y;
}

TEST_P(Drawing, PolygonHonoursTheFillMode) {
    // a square drawn twice round: alternate leaves it empty, winding fills it
    const POINT twice[] = {{10, 4}, {20, 4}, {20, 14}, {10, 14},
                           {10, 4}, {20, 4}, {20, 14}, {10, 14}};
    for (int mode : {ALTERNATE, WINDING}) {
        ASSERT_TRUE(Print([&](HDC dc) {
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            SelectObject(dc, GetStockObject(NULL_PEN));
            SetPolyFillMode(dc, mode);
            return Polygon(dc, twice, 8) != 0;
        }));
        // Going round the square twice crosses every edge twice. ALTERNATE sees an even count and
        // leaves the square empty, while WINDING fills all 10 x 10 = 100 pixels.
        EXPECT_EQ(Count(kBlack), mode == WINDING ? 100u : 0u) << mode;
    }
}

TEST_P(Drawing, LinesCrossBandsWithoutGaps) {
    ASSERT_TRUE(Print([](HDC dc) {
        MoveToEx(dc, 5, 0, nullptr);
        // LineTo leaves out its end point, so the line covers rows 0..29.
        bool ok = LineTo(dc, 5, 30);  // down through every band
        MoveToEx(dc, 0, 0, nullptr);
        ok = ok && LineTo(dc, 30, 30);
        HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
        SelectObject(dc, wide);
        MoveToEx(dc, 10, 20, nullptr);
        ok = ok && LineTo(dc, 30, 20);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(wide);
        return ok;
    }));
    // Checks that every row of x = 5 is black in each band, leaving no gap at a band edge.
    for (LONG y = 0; y < 30; ++y) EXPECT_EQ(Pixel(5, y), kBlack) << y;
    for (LONG i = 0; i < 30; ++i) {
        // Rows 19..21 are skipped because the 3-pixel-wide red pen at y = 20 covers them.
        if (i != 5 && (i < 19 || i > 21)) {
            EXPECT_EQ(Pixel(i, i), kBlack) << i;
        }
    }
    EXPECT_EQ(Pixel(20, 19), kRed);
    EXPECT_EQ(Pixel(20, 21), kRed);
    EXPECT_EQ(Pixel(20, 22), kWhite);
}

// A 24-bit bottom-up DIB of 2 x 2 pixels: top row red, blue; bottom row black, white.
struct Dib {
    // A positive height of 2 makes the DIB bottom-up. Each 24-bit row of 6 bytes is padded to 8.
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // The bytes are in blue, green, red order, and the first row in memory is the bottom one.
    BYTE bits[16] = {0, 0, 0,   255, 255, 255, 0, 0,   // bottom row: black, white, padding
                     0, 0, 255, 255, 0,   0,   0, 0};  // top row: red, blue
};

TEST_P(Drawing, StretchDIBitsPlacesAndStretchesTheImage) {
    Dib dib;
    ASSERT_TRUE(Print([&](HDC dc) {
        return StretchDIBits(dc, 1, 5, 2, 2, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS,
                             SRCCOPY) == 2 &&
               StretchDIBits(dc, 10, 5, 4, 4, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS,
                             SRCCOPY) == 2;
    }));
    // The 1:1 copy at (1, 5) turns the bottom-up source upright, so the top row shows red and then
    // blue.
    EXPECT_EQ(Pixel(1, 5), kRed);
    EXPECT_EQ(Pixel(2, 5), kBlue);
    EXPECT_EQ(Pixel(1, 6), kBlack);
    EXPECT_EQ(Pixel(2, 6), kWhite);
    EXPECT_EQ(Pixel(3, 5), kWhite);
    // At twice the size, each source pixel becomes a 2 x 2 block starting at (10, 5).
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 4; ++x) {
            uint32_t expected = y < 2 ? (x < 2 ? kRed : kBlue) : (x < 2 ? kBlack : kWhite);
            EXPECT_EQ(Pixel(10 + x, 5 + y), expected) << x << "," << y;
        }
    // The unscaled image reaches the driver through DrvCopyBits and the stretched one through
    // DrvStretchBlt.
    EXPECT_NE(Calls().find("DrvCopyBits"), std::string::npos);
    EXPECT_NE(Calls().find("DrvStretchBlt mode 1"), std::string::npos);
}

// The program may reuse its buffer once StretchDIBits returns, also when the page is drawn
// band by band only at EndPage.
TEST_P(Drawing, StretchDIBitsKeepsThePictureAfterTheProgramReusesItsBuffer) {
    Dib dib;
    ASSERT_TRUE(Print([&](HDC dc) {
        bool ok = StretchDIBits(dc, 1, 5, 2, 2, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS,
                                SRCCOPY) == 2;
        // The buffer is cleared right after the call. A banded page is only drawn at EndPage, so
        // the image must be copied when StretchDIBits is called.
        std::fill(std::begin(dib.bits), std::end(dib.bits), BYTE{0});
        return ok;
    }));
    EXPECT_EQ(Pixel(1, 5), kRed);
    EXPECT_EQ(Pixel(2, 5), kBlue);
    EXPECT_EQ(Pixel(2, 6), kWhite);
}

TEST_P(Drawing, StretchDIBitsReadsPalettesAndTopDownRows) {
    struct {
        // A negative height makes the 3 x 1 image top-down. At 8 bits a pixel it uses a two-colour
        // table.
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 3, -1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
        RGBQUAD colors[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};  // red, blue
    } info;
    // The row is 3 index bytes plus 1 byte of padding.
    const BYTE bits[4] = {1, 0, 7, 0};  // index 7 lies beyond the two colours given
    ASSERT_TRUE(Print([&](HDC dc) {
        return StretchDIBits(dc, 0, 0, 3, 1, 0, 0, 3, 1, bits,
                             reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                             SRCCOPY) == 1;
    }));
    EXPECT_EQ(Pixel(0, 0), kBlue);
    EXPECT_EQ(Pixel(1, 0), kRed);
    // The out-of-range index draws black.
    EXPECT_EQ(Pixel(2, 0), kBlack);
}

TEST_P(Drawing, StretchDIBitsRefusesBadHeaders) {
    Dib dib;
    // Each copy of the valid header gets exactly one bad field.
    std::vector<BITMAPINFOHEADER> bad(5, dib.info.bmiHeader);
    bad[0].biBitCount = 16;
    bad[1].biCompression = 1;
    bad[2].biWidth = 0;
    bad[3].biSize = 12;
    bad[4].biHeight = 1 << 20;
    ASSERT_TRUE(Print([&](HDC dc) {
        for (const BITMAPINFOHEADER& h : bad) {
            BITMAPINFO info{h, {}};
            EXPECT_EQ(
                StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits, &info, DIB_RGB_COLORS, SRCCOPY),
                0);
        }
        // A null bits pointer is refused even with a valid header.
        EXPECT_EQ(
            StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, &dib.info, DIB_RGB_COLORS, SRCCOPY),
            0);
        return true;
    }));
    // Every call was refused, so the whole page is still white.
    EXPECT_EQ(Count(kWhite), 1200u);
}

TEST_P(Drawing, BlitsFromAMemoryDc) {
    ASSERT_TRUE(Print([](HDC dc) {
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
        SelectObject(memory, bitmap);
        SelectObject(memory, GetStockObject(WHITE_BRUSH));
        PatBlt(memory, 0, 0, 4, 4, PATCOPY);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        SelectObject(memory, red);
        PatBlt(memory, 0, 0, 2, 2, PATCOPY);
        // The memory bitmap has a red 2 x 2 top-left corner and is white elsewhere. The three
        // blits cover a plain copy, a stretch and a raster operation, as the hooks listed at the
        // end confirm.
        bool ok = BitBlt(dc, 0, 5, 4, 4, memory, 0, 0, SRCCOPY);              // DrvCopyBits
        ok = ok && StretchBlt(dc, 10, 5, 8, 8, memory, 0, 0, 4, 4, SRCCOPY);  // DrvStretchBlt
        ok = ok && BitBlt(dc, 20, 5, 4, 4, memory, 0, 0, NOTSRCCOPY);         // DrvBitBlt
        // the program changes its bitmap before the page ends: what was drawn stays
        PatBlt(memory, 0, 0, 4, 4, BLACKNESS);
        SelectObject(memory, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
        DeleteDC(memory);
        DeleteObject(bitmap);
        return ok;
    }));
    EXPECT_EQ(Pixel(0, 5), kRed);
    EXPECT_EQ(Pixel(2, 5), kWhite);
    // At twice the size, red covers 10..13 x 5..8, so (13, 8) is red and (14, 8) is white.
    EXPECT_EQ(Pixel(13, 8), kRed);
    EXPECT_EQ(Pixel(14, 8), kWhite);
    // NOTSRCCOPY inverts the source: red 0x0000FF becomes 0xFFFF00.
    EXPECT_EQ(Pixel(20, 5), 0xFFFF00u);  // not red
    // White inverts to black.
    EXPECT_EQ(Pixel(23, 8), kBlack);
    for (const char* hook : {"DrvCopyBits", "DrvStretchBlt", "DrvBitBlt"})
        EXPECT_NE(Calls().find(hook), std::string::npos) << hook;
}

TEST_P(Drawing, TextIsDrawnInTheCellWithARealFont) {
    LONG right = 0;
    ASSERT_TRUE(Print([&](HDC dc) {
        LOGFONTW lf{};
        lf.lfHeight = -12;
        lf.lfWeight = FW_BOLD;
        HFONT font = CreateFontIndirectW(&lf);
        SelectObject(dc, font);
        SetBkColor(dc, RGB(0, 0, 255));
        bool ok = TextOutW(dc, 3, 3, u"Hi", 2);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 0, 0));
        ok = ok && TextOutW(dc, 20, 15, u"T", 1);
        DeleteObject(font);
        return ok;
    }));
    // the opaque cell is blue, with black glyph pixels in it; nothing outside
    size_t ink = 0;
    for (LONG y = 0; y < 30; ++y)
        for (LONG x = 0; x < 40; ++x) {
            uint32_t c = Pixel(x, y);
            // The opaque cell of "Hi" starts at (3, 3). Any blue or black pixel must fall in the
            // cell, shorter than 15 rows and left of x = 20.
            bool inCell = x >= 3 && y >= 3 && y < 3 + 15 && x < 20;
            if (c == kBlack) ++ink;
            if (c == kBlack || c == kBlue) {
                EXPECT_TRUE(inCell) << x << "," << y;
                if (c == kBlue) right = std::max(right, x);
            }
        }
    EXPECT_GT(ink, 20u);
    EXPECT_GT(right, 10);  // the cell is about two letters wide
    EXPECT_EQ(Pixel(3, 3), kBlue);
    // the red T: its bar lies above its stem, the cell left transparent
    size_t red = Count(kRed);
    EXPECT_GT(red, 10u);
    // Every pixel is one of the four colours, so the glyph edges are not blended.
    EXPECT_EQ(Count(kBlue) + Count(kBlack) + red + Count(kWhite), 1200u);
    EXPECT_NE(Calls().find("DrvTextOut glyphs 2 brush 0,0"), std::string::npos);
}

TEST_P(Drawing, RefusesCoordinatesBeyondTheLimit) {
    // 1 << 27 lies beyond the accepted coordinate range. Each call using it must fail.
    const LONG far = 1 << 27;
    ASSERT_TRUE(Print([&](HDC dc) {
        const POINT points[] = {{0, 0}, {far, 0}, {0, 5}};
        EXPECT_FALSE(Rectangle(dc, -far, 0, 5, 5));
        EXPECT_FALSE(Ellipse(dc, 0, 0, 5, far));
        EXPECT_FALSE(Polygon(dc, points, 3));
        EXPECT_FALSE(MoveToEx(dc, far, 0, nullptr));
        EXPECT_FALSE(LineTo(dc, 0, -far));
        EXPECT_FALSE(PatBlt(dc, 0, 0, far, 1, BLACKNESS));
        EXPECT_FALSE(TextOutW(dc, far, 0, u"x", 1));
        // Only the error from the last refused call, TextOutW, is checked.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        // far but within the limit: drawn where it meets the page
        EXPECT_TRUE(PatBlt(dc, -(1 << 25), 0, (1 << 25) + 2, 1, BLACKNESS));
        return true;
    }));
    EXPECT_EQ(Count(kBlack), 2u);
}

// A band height of 0 is named OneBand and 7 is named Banded.
INSTANTIATE_TEST_SUITE_P(Bands, Drawing, ::testing::Values(0, 7),
                         [](const auto& info) { return info.param ? "Banded" : "OneBand"; });

// The same page printed in one band and in bands is the same picture.
using Bands = gdi_test::Printing;
TEST_F(Bands, BandedAndUnbandedPagesAgree) {
    Dib dib;
    std::vector<std::vector<BYTE>> pages;
    // The bands of 4 and 7 rows put their edges at different rows through the same shapes.
    for (LONG band : {0, 7, 4}) {
        HDC dc = Open({40, 30, band});
        ASSERT_TRUE(Begin(dc));
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        SelectObject(dc, red);
        Ellipse(dc, 1, 1, 30, 28);
        MoveToEx(dc, 0, 29, nullptr);
        LineTo(dc, 39, 0);
        StretchDIBits(dc, 20, 4, 13, 19, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
        TextOutW(dc, 2, 12, u"Card", 4);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
        ASSERT_TRUE(Finish(dc));
        DeleteDC(dc);
        // Page() takes the bytes of the page just printed. The three sets of bytes must be
        // identical.
        pages.push_back(Page());
    }
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(pages[0], pages[2]);
}

}  // namespace
