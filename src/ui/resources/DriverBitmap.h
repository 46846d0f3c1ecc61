// The driver's picture, bitmap 111: a packed device-independent bitmap of 59 x 91 pixels, 8 bits
// a pixel with a full colour table. Its first pixel's colour is the key colour, which the
// Version information page leaves transparent.
#pragma once

#include <windows.h>

namespace ui {

inline constexpr LONG kDriverBitmapWidth = 59;
inline constexpr LONG kDriverBitmapHeight = 91;
inline constexpr LONG kDriverBitmapStride = (kDriverBitmapWidth + 3) & ~3;

struct DriverDib {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
    BYTE bits[kDriverBitmapStride * kDriverBitmapHeight];
};

extern const DriverDib kDriverDib;

}  // namespace ui
