// The default window procedure: the window keeps its text (from its creation record and
// WM_SETTEXT), WM_PAINT validates it, WM_ERASEBKGND fills it with its class's background
// brush, WM_CLOSE destroys it, and every other message is answered 0.
#include <windows.h>

#include <algorithm>

#include "delivery.h"
#include "painting.h"
#include "text_copy.h"
#include "window_table.h"

namespace {

LRESULT DefaultWide(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace winplat::user;
    switch (Msg) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // The creation name is stored through this procedure's own WM_SETTEXT. A resource-id
            // name is ignored, and TRUE lets creation go on.
            if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
                DefaultWide(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(create->lpszName));
            return TRUE;
        }
        case WM_SETTEXT: {
            auto lock = LockWindows();
            Window* w = FindWindowLocked(hWnd);
            if (!w) return FALSE;
            // A null or resource-id lParam leaves the text empty.
            w->text = lParam && !IS_INTRESOURCE(lParam) ? reinterpret_cast<LPCWSTR>(lParam) : u"";
            return TRUE;
        }
        case WM_GETTEXT: {
            auto lock = LockWindows();
            Window* w = FindWindowLocked(hWnd);
            // A window missing from the table copies as empty text.
            return CopyCut<WCHAR>(w ? std::u16string_view(w->text) : u"",
                                  reinterpret_cast<LPWSTR>(lParam), wParam);
        }
        case WM_GETTEXTLENGTH: {
            auto lock = LockWindows();
            Window* w = FindWindowLocked(hWnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            // The brush is read under the window lock, and the fill happens after the lock is
            // released. Without a class brush, 0 tells the caller nothing was erased.
            HBRUSH background = nullptr;
            {
                auto lock = LockWindows();
                if (Window* w = FindWindowLocked(hWnd)) background = w->windowClass->background;
            }
            RECT client{};
            if (!background || !GetClientRect(hWnd, &client)) return 0;
            return FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(background)) != 0;
        }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

WINPLAT_API LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return DefaultWide(hWnd, Msg, wParam, lParam);
}

WINPLAT_API LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // The narrow entry goes through CallInWidth to the same wide handler, so both widths share one
    // implementation.
    return winplat::user::CallInWidth(DefaultWide, false, true, hWnd, Msg, wParam, lParam);
}
