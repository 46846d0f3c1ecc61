#include "KeyedDib.h"

#include <cstring>
#include <vector>

namespace ui {
namespace {

DWORD ColourCount(const BITMAPINFOHEADER& dib) {
    if (dib.biClrUsed) return dib.biClrUsed;
    return dib.biBitCount >= 16 ? 0 : 1u << dib.biBitCount;
}

bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

void Draw(HDC dc, int x, int y, const BITMAPINFOHEADER& dib, const void* pixels, const void* info,
          DWORD rop) {
    StretchDIBits(dc, x, y, dib.biWidth, dib.biHeight, 0, 0, dib.biWidth, dib.biHeight, pixels,
                  static_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, rop);
}

}  // namespace

void DrawKeyedDib(HDC dc, int x, int y, const BITMAPINFOHEADER& dib) {
    const auto* base = reinterpret_cast<const BYTE*>(&dib);
    const DWORD colours = ColourCount(dib);
    const BYTE* pixels = base + dib.biSize + 4 * static_cast<size_t>(colours);
    // The key is the table entry of the first pixel: its high bits when pixels share a byte.
    const DWORD key =
        dib.biBitCount < 8 ? static_cast<DWORD>(pixels[0] >> (8 - dib.biBitCount)) : pixels[0];
    if (colours == 0 || key >= colours) {
        Draw(dc, x, y, dib, pixels, &dib, SRCCOPY);
        return;
    }
    const auto* table = reinterpret_cast<const RGBQUAD*>(base + dib.biSize);
    const RGBQUAD keyColour = table[key];
    const size_t infoBytes = dib.biSize + 4 * static_cast<size_t>(colours);
    std::vector<BYTE> copy(infoBytes);
    auto* copyTable = reinterpret_cast<RGBQUAD*>(copy.data() + dib.biSize);

    // The mask: white where the key colour is, black elsewhere, combined with AND.
    std::memcpy(copy.data(), base, infoBytes);
    for (DWORD i = 0; i < colours; ++i)
        copyTable[i] =
            SameColour(table[i], keyColour) ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 0, 0};
    Draw(dc, x, y, dib, pixels, copy.data(), SRCAND);

    // The picture: black where the key colour is, combined with OR.
    std::memcpy(copy.data(), base, infoBytes);
    for (DWORD i = 0; i < colours; ++i)
        if (SameColour(table[i], keyColour)) copyTable[i] = RGBQUAD{0, 0, 0, 0};
    Draw(dc, x, y, dib, pixels, copy.data(), SRCPAINT);
}

}  // namespace ui
