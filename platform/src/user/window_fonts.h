// The font that a system control or a dialog keeps: WM_SETFONT gives it (the window redraws
// when asked), WM_GETFONT tells it, null until one is given. The font stays the giver's.
#pragma once

#include <windows.h>

namespace winplat::user {

// Answers WM_GETFONT and keeps the font of WM_SETFONT; true when the message was WM_GETFONT,
// whose answer is then in `result` (WM_SETFONT goes on to the window's own handling).
bool KeepFont(HWND window, UINT message, WPARAM wParam, LRESULT& result);

// A system control's procedure that keeps its font, around the control's own.
template <WNDPROC Procedure>
LRESULT CALLBACK KeepingFont(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT font;
    if (KeepFont(window, message, wParam, font)) return font;
    return Procedure(window, message, wParam, lParam);
}

}  // namespace winplat::user
