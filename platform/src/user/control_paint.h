// How the system's controls paint themselves (ControlPaint in window_manager.h), and the paints
// that only the window manager's own files use.
#pragma once

#include <windows.h>

#include "window_manager.h"

namespace winplat::user {

// A static control's paint: its text in the alignment of its style, its bitmap, its
// rectangle, its icon, or, owner-drawn, WM_DRAWITEM to its parent.
void PaintStatic(HWND control, HANDLE image);

// The height of a line of text in the font a control paints with.
LONG LineHeight(HWND control);

// Fills with a system colour, and draws an edge, with any DC (composition.cpp uses them too).
void FillWithColor(HDC hdc, RECT r, int color);
void EdgeLines(HDC hdc, RECT r, int topLeft, int bottomRight);

}  // namespace winplat::user
