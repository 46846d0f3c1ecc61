// The wizard's logo, bitmap 3001: a deep blue card with a white stripe and a red corner mark,
// drawn by the pages into their logo control.
#include "Dialogs.h"

namespace setup {
namespace {

constexpr LogoDib MakeLogo() {
    LogoDib dib{{sizeof(BITMAPINFOHEADER), kLogoWidth, kLogoHeight, 1, 24, BI_RGB,
                 static_cast<DWORD>(kLogoStride * kLogoHeight), 0, 0, 0, 0},
                {}};
    for (LONG row = 0; row < kLogoHeight; ++row) {  // rows bottom first
        LONG y = kLogoHeight - 1 - row;
        for (LONG x = 0; x < kLogoWidth; ++x) {
            BYTE red = 0x10, green = 0x30, blue = 0x90;
            if (y >= 28 && y < 37) red = green = blue = 0xFF;
            if (x >= 76 && y < 14) red = 0xE0, green = 0x20, blue = 0x20;
            BYTE* p = dib.bits + row * kLogoStride + 3 * x;
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
    return dib;
}

}  // namespace

constexpr LogoDib kLogoDib = MakeLogo();

}  // namespace setup
