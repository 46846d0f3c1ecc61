// Pixel access on engine bitmaps. Destinations are 24-bit (bytes red, green, blue, the colour
// value 0x00bbggrr); sources may be any engine format and are read as raw pixel values, which
// the colour translation turns into destination colours.
#pragma once

#include <winddi.h>

#include <cstdint>

namespace winplat::gdi {

inline BYTE* Row(const SURFOBJ& so, LONG y) {
    return static_cast<BYTE*>(so.pvScan0) + static_cast<ptrdiff_t>(y) * so.lDelta;
}

inline uint32_t Get24(const BYTE* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

inline void Put24(BYTE* p, uint32_t c) {
    p[0] = static_cast<BYTE>(c);
    p[1] = static_cast<BYTE>(c >> 8);
    p[2] = static_cast<BYTE>(c >> 16);
}

// A colour value (0x00bbggrr) with its red and blue bytes exchanged: the same colour in the other
// byte order.
inline uint32_t SwapRedAndBlue(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The raw value of pixel (x, y) of a bitmap of any engine format.
inline uint32_t ReadPixel(const SURFOBJ& so, LONG x, LONG y) {
    const BYTE* row = Row(so, y);
    switch (so.iBitmapFormat) {
        case BMF_1BPP:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case BMF_4BPP:
            return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        case BMF_8BPP:
            return row[x];
        case BMF_16BPP:
            return row[2 * x] | (uint32_t{row[2 * x + 1]} << 8);
        case BMF_24BPP:
            return Get24(row + 3 * x);
        default:
            return Get24(row + 4 * x) | (uint32_t{row[4 * x + 3]} << 24);
    }
}

// True for a surface the engine can draw on: a 24-bit bitmap with its pixels.
inline bool IsDrawable(const SURFOBJ* so) {
    return so && so->pvScan0 && so->iBitmapFormat == BMF_24BPP && so->sizlBitmap.cx > 0 &&
           so->sizlBitmap.cy > 0 &&
           (so->lDelta >= 3 * so->sizlBitmap.cx || -so->lDelta >= 3 * so->sizlBitmap.cx);
}

// True for a surface the engine can read from: a bitmap of a known format with its pixels.
bool IsReadable(const SURFOBJ* so);

}  // namespace winplat::gdi
