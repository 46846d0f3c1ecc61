// The fixed metrics of this headless screen: its size, the frames and caption a window's
// styles give it, and the dialog base units.
#pragma once

#include <windows.h>

#include "window_table.h"

namespace winplat::user {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kCaptionHeight = 19;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kIconSize = 32;  // the system's icon size: LoadIcon's, LR_DEFAULTSIZE, SM_CXICON
// The system font's dialog base units: 4 horizontal units are kBaseX pixels, 8 vertical units
// kBaseY pixels. A dialog whose template names a font has that font's units instead.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;
constexpr SIZE SystemBaseUnits() {
    return SIZE{kBaseX, kBaseY};
}

// The client area of a window relative to its window rectangle's top left corner.
RECT ClientArea(const Window& window);
// The window rectangle that gives a window of these styles this client rectangle.
RECT WindowForClient(DWORD style, DWORD exStyle, RECT client);
// Dialog units in pixels, as MapDialogRect gives them, for these base units.
RECT DialogUnitsToPixels(RECT units, SIZE base = SystemBaseUnits());
// The screen position of a window's client origin; the caller holds the lock.
POINT ClientOriginLocked(const Window& window);

}  // namespace winplat::user
