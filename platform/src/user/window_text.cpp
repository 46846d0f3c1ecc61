// A window's text, read and written through WM_GETTEXT and WM_SETTEXT so that a control's
// procedure sees them, and its class name.
#include <windows.h>

#include <algorithm>

#include "text_copy.h"
#include "window_table.h"

// A dead handle fails here without sending anything. Otherwise the result is the procedure's
// answer to WM_SETTEXT, and any nonzero answer counts as success.
WINPLAT_API BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!IsWindow(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

// The same as the wide form, but sent through SendMessageA, so the procedure receives 8-bit text.
WINPLAT_API BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!IsWindow(hWnd)) return FALSE;
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

WINPLAT_API int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    // The buffer is cleared before any check, so a caller that ignores the result still holds an
    // empty string when the handle is dead or the buffer is refused.
    if (lpString && nMaxCount > 0) lpString[0] = 0;
    if (!IsWindow(hWnd) || !lpString || nMaxCount <= 0) return 0;
    // The count is whatever the procedure returns for WM_GETTEXT, given nMaxCount as the buffer
    // size.
    return static_cast<int>(
        SendMessageW(hWnd, WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpString)));
}

WINPLAT_API int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (lpString && nMaxCount > 0) lpString[0] = 0;
    if (!IsWindow(hWnd) || !lpString || nMaxCount <= 0) return 0;
    return static_cast<int>(
        SendMessageA(hWnd, WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpString)));
}

// Unlike the other calls here, this one asks the procedure directly, with no IsWindow check before
// the send.
WINPLAT_API int WINAPI GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

WINPLAT_API int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    // The class name comes from the window's class record, read under the table lock rather than
    // through a message. A missing window returns 0 with ERROR_INVALID_WINDOW_HANDLE set by
    // FindWindowLocked.
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0) return 0;
    return static_cast<int>(winplat::user::CopyCut<WCHAR>(w->windowClass->name, lpClassName,
                                                          static_cast<size_t>(nMaxCount)));
}
