// The keyboard focus and the active window of the calling thread (WM_KILLFOCUS, WM_SETFOCUS,
// WM_ACTIVATE), and the desktop's foreground window.
#include <windows.h>

#include <atomic>

#include "message_queue.h"
#include "window_table.h"

namespace {

// Shared by every thread. SetActiveWindow and SetForegroundWindow store into it, and it may name a
// destroyed window, which GetForegroundWindow filters out with IsWindow.
std::atomic<HWND> foreground{nullptr};

// True when the window is live and the calling thread's; sets the error otherwise.
bool OwnWindow(HWND hWnd) {
    // A thread id of 0 means the handle names no live window.
    DWORD thread = GetWindowThreadProcessId(hWnd, nullptr);
    if (thread == 0) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (thread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

}  // namespace

WINPLAT_API HWND WINAPI SetActiveWindow(HWND hWnd) {
    if (hWnd && !OwnWindow(hWnd)) return nullptr;
    auto& queue = winplat::user::CurrentQueue();
    HWND previous = queue.active;
    // Activating the window that is already active, or deactivating when none is active, sends no
    // WM_ACTIVATE.
    if (previous == hWnd) return previous;
    // The queue changes before the messages go out, so a WM_ACTIVATE handler that calls
    // GetActiveWindow already sees the new window.
    queue.active = hWnd;
    if (hWnd) foreground = hWnd;
    if (previous) SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
    if (hWnd) SendMessageW(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    return previous;
}

WINPLAT_API HWND WINAPI GetActiveWindow(void) {
    HWND active = winplat::user::CurrentQueue().active;
    return IsWindow(active) ? active : nullptr;
}

WINPLAT_API HWND WINAPI SetFocus(HWND hWnd) {
    if (hWnd && !OwnWindow(hWnd)) return nullptr;
    auto& queue = winplat::user::CurrentQueue();
    HWND previous = queue.focus;
    if (previous == hWnd) return previous;
    if (hWnd) {
        HWND root = GetAncestor(hWnd, GA_ROOT);
        // The top-level window is activated first, so its WM_ACTIVATE arrives before WM_KILLFOCUS
        // and WM_SETFOCUS.
        if (root != queue.active) SetActiveWindow(root);
    }
    queue.focus = hWnd;
    if (previous) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // A WM_KILLFOCUS handler may have moved the focus again with SetFocus; in that case
    // WM_SETFOCUS for this window is skipped.
    if (hWnd && queue.focus == hWnd)
        SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    // One of the handlers above may have destroyed the previous window.
    return IsWindow(previous) ? previous : nullptr;
}

WINPLAT_API HWND WINAPI GetFocus(void) {
    HWND focus = winplat::user::CurrentQueue().focus;
    return IsWindow(focus) ? focus : nullptr;
}

WINPLAT_API BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    HWND root = GetAncestor(hWnd, GA_ROOT);
    if (!root) return FALSE;
    foreground = root;
    // Another thread's window only becomes the foreground, because activation changes just the
    // calling thread's queue.
    if (GetWindowThreadProcessId(root, nullptr) == GetCurrentThreadId()) SetActiveWindow(root);
    return TRUE;
}

WINPLAT_API HWND WINAPI GetForegroundWindow(void) {
    HWND h = foreground;
    return IsWindow(h) ? h : nullptr;
}
