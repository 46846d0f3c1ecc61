/*
 * Keeps a window's font in its record of the window table, under the table lock. WM_SETFONT stores
 * it and the message goes on, while WM_GETFONT is answered here.
 */
#include "window_fonts.h"

#include "window_table.h"

namespace winplat::user {

bool KeepFont(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    if (message != WM_SETFONT && message != WM_GETFONT) return false;
    auto lock = LockWindows();
    Window* w = FindWindowLocked(window);
    if (message == WM_SETFONT) {
        // A handle with no record keeps nothing, and WM_GETFONT then answers 0.
        if (w) w->font = reinterpret_cast<HFONT>(wParam);
        return false;
    }
    result = w ? reinterpret_cast<LRESULT>(w->font) : 0;
    return true;
}

}  // namespace winplat::user
