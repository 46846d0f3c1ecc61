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
// Dialog base units: 4 horizontal units are kBaseX pixels, 8 vertical units kBaseY pixels.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;

// The client area of a window relative to its window rectangle's top left corner.
RECT ClientArea(const Window& window);
// The window rectangle that gives a window of these styles this client rectangle.
RECT WindowForClient(DWORD style, DWORD exStyle, RECT client);
// Dialog units in pixels, as MapDialogRect gives them.
RECT DialogUnitsToPixels(RECT units);
// The screen position of a window's client origin; the caller holds the lock.
POINT ClientOriginLocked(const Window& window);

}  // namespace winplat::user
