// How the system's controls paint themselves (ControlPaint in window_manager.h), and the paints
// that only the window manager's own files use.
#pragma once

#include <windows.h>

#include "window_manager.h"

namespace winplat::user {

// A static control's paint: its text in the alignment of its style, its bitmap, its
// rectangle, or, owner-drawn, WM_DRAWITEM to its parent. A picture without a bitmap (an icon
// too: this screen draws none) paints nothing.
void PaintStatic(HWND control, HANDLE image);

// Fills with a system colour, and draws an edge, with any DC (composition.cpp uses them too).
void FillWithColor(HDC hdc, RECT r, int color);
void EdgeLines(HDC hdc, RECT r, int topLeft, int bottomRight);

}  // namespace winplat::user
