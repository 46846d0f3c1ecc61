// Whether a window is shown, minimised and enabled. A window shown is painted anew.
#include <windows.h>

#include <optional>

#include "painting.h"
#include "window_table.h"

namespace {

// Sets and clears style bits; the previous style, or nullopt when there is no window.
std::optional<DWORD> ChangeStyle(HWND hWnd, DWORD set, DWORD clear) {
    // The clear is applied before the set, so a bit named in both ends up set.
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    if (!w) return std::nullopt;
    DWORD previous = w->style;
    w->style = (w->style & ~clear) | set;
    return previous;
}

}  // namespace

// SW_HIDE clears only WS_VISIBLE and keeps the minimised or maximised bit. Every command not
// listed, such as SW_SHOWNA, just sets WS_VISIBLE.
WINPLAT_API BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    std::optional<DWORD> previous;
    switch (nCmdShow) {
        case SW_HIDE:
            previous = ChangeStyle(hWnd, 0, WS_VISIBLE);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            previous = ChangeStyle(hWnd, WS_VISIBLE | WS_MINIMIZE, WS_MAXIMIZE);
            break;
        case SW_SHOWMAXIMIZED:
            previous = ChangeStyle(hWnd, WS_VISIBLE | WS_MAXIMIZE, WS_MINIMIZE);
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            previous = ChangeStyle(hWnd, WS_VISIBLE, WS_MINIMIZE | WS_MAXIMIZE);
            break;
        default:
            previous = ChangeStyle(hWnd, WS_VISIBLE, 0);
            break;
    }
    // No such window.
    if (!previous) return FALSE;
    bool wasVisible = *previous & WS_VISIBLE;
    bool visible = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW is sent only when visibility changes, after the style is stored, so the window
    // already sees its new style.
    if (wasVisible != visible) SendMessageW(hWnd, WM_SHOWWINDOW, visible, 0);
    // A window that appears has its whole tree marked for painting.
    if (visible && !wasVisible) winplat::user::InvalidateTree(hWnd);
    // Answers whether the window was visible before, not whether the call worked.
    return wasVisible;
}

WINPLAT_API BOOL WINAPI IsWindowVisible(HWND hWnd) {
    // The window counts as visible only if it and each parent up to its top-level window have
    // WS_VISIBLE. A parent missing from the table makes the answer FALSE.
    auto lock = winplat::user::LockWindows();
    for (auto* w = winplat::user::FindWindowLocked(hWnd); w;
         w = w->parent ? winplat::user::FindWindowLocked(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!w->parent) return TRUE;
    }
    return FALSE;
}

WINPLAT_API BOOL WINAPI IsIconic(HWND hWnd) {
    return (GetWindowLongW(hWnd, GWL_STYLE) & WS_MINIMIZE) != 0;
}

WINPLAT_API BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    // Answers the previous disabled state. When that state does not change, no message is sent.
    auto previous = bEnable ? ChangeStyle(hWnd, 0, WS_DISABLED) : ChangeStyle(hWnd, WS_DISABLED, 0);
    if (!previous) return FALSE;
    bool wasDisabled = *previous & WS_DISABLED;
    if (wasDisabled == !bEnable) return wasDisabled;
    if (!bEnable) {
        // Focus is taken away before WM_ENABLE when the window or one of its descendants holds it,
        // so focus never stays on a disabled window.
        HWND focus = GetFocus();
        if (focus && (focus == hWnd || IsChild(hWnd, focus))) SetFocus(nullptr);
    }
    SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// An unknown handle reports not enabled.
WINPLAT_API BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    return w && !(w->style & WS_DISABLED);
}
