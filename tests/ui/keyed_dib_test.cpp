// The key-colour drawing of packed bitmaps, checked by the pixels it leaves on a white bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "sheets/KeyedDib.h"

namespace ui_test {
namespace {

// One row of a packed bitmap of `width` pixels: header, colour table, pixel bytes.
std::vector<BYTE> PackedRow(LONG width, WORD bits, const std::vector<RGBQUAD>& colours,
                            const std::vector<BYTE>& row) {
    // One row high, one plane, with biClrUsed set to the number of colours passed. An empty list
    // gives 0 and no table, as for 24 bits.
    BITMAPINFOHEADER header{
        sizeof header, width, 1, 1, bits, BI_RGB, 0, 0, 0, static_cast<DWORD>(colours.size()), 0};
    // Four bytes per RGBQUAD entry, directly after the header.
    std::vector<BYTE> dib(sizeof header + 4 * colours.size());
    std::memcpy(dib.data(), &header, sizeof header);
    if (!colours.empty())
        std::memcpy(dib.data() + sizeof header, colours.data(), 4 * colours.size());
    dib.insert(dib.end(), row.begin(), row.end());
    // Pads the pixel bytes to a multiple of 4: a 24-bit row of 6 bytes gets 2 more, a 4-bit row of
    // 2 bytes gets 2, and an 8-bit row of 4 bytes gets none.
    dib.resize(dib.size() + (4 - row.size() % 4) % 4);
    return dib;
}

// The pixels (0xRRGGBB) of a white row of `width` after the bitmap is drawn at its start.
std::vector<DWORD> DrawnOnWhite(const std::vector<BYTE>& dib, LONG width) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, width, 1);
    HGDIOBJ before = SelectObject(dc, target);
    // Starts white, so a pixel the drawing skips reads back as kWhite.
    PatBlt(dc, 0, 0, width, 1, WHITENESS);
    // The header, colour table and pixel bytes must follow one another in memory, as PackedRow
    // lays them out.
    ui::DrawKeyedDib(dc, 0, 0, *reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()));
    // The target is deselected before GetDIBits reads it, because GetDIBits requires a bitmap not
    // selected into a device context.
    SelectObject(dc, before);
    BITMAPINFO info{};
    // A negative height asks for a top-down, 24-bit copy.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Rows of 24-bit pixels are padded to 4 bytes: a width of 3 gives 9 + 3 = 12, and a width of 4
    // gives 15 & ~3 = 12.
    std::vector<BYTE> bits(static_cast<size_t>((3 * width + 3) & ~3));
    EXPECT_EQ(GetDIBits(dc, target, 0, 1, bits.data(), &info, DIB_RGB_COLORS), 1);
    DeleteObject(target);
    DeleteDC(dc);
    std::vector<DWORD> pixels;
    for (LONG x = 0; x < width; ++x)
        pixels.push_back(DWORD{bits[3 * x + 2]} << 16 | DWORD{bits[3 * x + 1]} << 8 | bits[3 * x]);
    return pixels;
}

// RGBQUAD lists blue, green, red, reserved, so kRed is {0, 0, 255}.
constexpr RGBQUAD kMagenta{255, 0, 255, 0}, kRed{0, 0, 255, 0}, kGreen{0, 255, 0, 0};
constexpr DWORD kWhite = 0xFFFFFF;

TEST(KeyedDib, TheFirstPixelsColourLetsTheBackgroundShow) {
    struct Case {
        const char* name;
        std::vector<BYTE> dib;
        std::vector<DWORD> drawn;
    } cases[] = {
        {"8 bits: every entry of the key colour",
         PackedRow(4, 8, {kMagenta, kRed, kMagenta}, {0, 1, 2, 1}),
         {kWhite, 0xFF0000, kWhite, 0xFF0000}},
        {"4 bits: the key is the first byte's high half",
         PackedRow(3, 4, {kRed, kGreen}, {0x10, 0x10}),
         {kWhite, 0xFF0000, kWhite}},
        {"24 bits: no colour table, drawn unchanged",
         PackedRow(2, 24, {}, {255, 0, 0, 0, 255, 0}),
         {0x0000FF, 0x00FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawnOnWhite(c.dib, static_cast<LONG>(c.drawn.size())), c.drawn);
    }
}

}  // namespace
}  // namespace ui_test
