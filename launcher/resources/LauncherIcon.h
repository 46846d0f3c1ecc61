// The launchers' icon: one picture of 32 x 32 pixels, the only size of icon group 100.
#pragma once

#include <windows.h>

#include <cstdint>

namespace launcher {

inline constexpr WORD kIconGroup = 100;  // the icon group the window class shows
inline constexpr LONG kIconSize = 32;
inline constexpr size_t kIconStride = (kIconSize * 3 + 3) / 4 * 4;

// A packed device-independent bitmap of 24 bits, the form of an icon resource's picture here.
struct IconPicture {
    BITMAPINFOHEADER header;
    uint8_t bits[kIconStride * kIconSize];
};

extern const IconPicture kCardPrinterIcon;

}  // namespace launcher
