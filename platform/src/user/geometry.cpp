// Window and client rectangles, conversions between screen and client coordinates, moving and
// sizing, dialog units, and the screen's metrics.
#include "geometry.h"

#include "painting.h"

namespace winplat::user {
namespace {

// The frame's thickness that a window's styles give it.
int FrameOf(DWORD style, DWORD exStyle) {
    int frame = 0;
    // A dialog or sizing frame outranks a plain border. For example, WS_OVERLAPPEDWINDOW has
    // WS_THICKFRAME, so it gives kDialogFrame 3, and WS_EX_CLIENTEDGE adds 2 to make 5.
    if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = kDialogFrame;
    else if (style & WS_BORDER)
        frame = kBorder;
    if (exStyle & WS_EX_CLIENTEDGE) frame += 2;
    if (exStyle & WS_EX_STATICEDGE) frame += 1;
    return frame;
}

int CaptionOf(DWORD style) {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and both must be set. WS_BORDER alone
    // gives a frame but no caption.
    return (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
}

POINT WindowOriginLocked(const Window& w) {
    POINT origin{w.rect.left, w.rect.top};
    // A window's rectangle is relative to its parent's client area, so this climbs the parent
    // chain through ClientOriginLocked. A parent handle that is no longer in the table leaves the
    // rectangle as screen coordinates.
    if (Window* parent = w.parent ? FindWindowLocked(w.parent) : nullptr) {
        POINT base = ClientOriginLocked(*parent);
        origin.x += base.x;
        origin.y += base.y;
    }
    return origin;
}

// Moves a point by the screen position of a window's client origin, `sign` 1 towards the
// screen, -1 towards the client.
BOOL Shift(HWND hWnd, LPPOINT point, int sign) {
    if (!point) return FALSE;
    // The desktop's client origin is the screen's 0,0, so the point stays as it is.
    if (hWnd == DesktopHandle()) return TRUE;
    // The lock is held for the whole walk up the parent chain that ClientOriginLocked makes.
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    if (!w) return FALSE;
    POINT origin = ClientOriginLocked(*w);
    point->x += sign * origin.x;
    point->y += sign * origin.y;
    return TRUE;
}

}  // namespace

RECT ClientArea(const Window& w) {
    int frame = FrameOf(w.style, w.exStyle);
    int caption = CaptionOf(w.style);
    LONG width = w.rect.right - w.rect.left;
    LONG height = w.rect.bottom - w.rect.top;
    // For a 200 by 100 window with WS_OVERLAPPEDWINDOW, the frame is 3 and the caption 19, which
    // gives {3, 22, 197, 97}, a 194 by 75 client area.
    RECT client{frame, frame + caption, width - frame, height - frame};
    // A window smaller than its frame and caption gets an empty client area, never a negative one.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

RECT WindowForClient(DWORD style, DWORD exStyle, RECT client) {
    int frame = FrameOf(style, exStyle);
    // This is the inverse of ClientArea. For WS_OVERLAPPEDWINDOW, client {0, 0, 100, 50} becomes
    // {-3, -22, 103, 53}.
    return RECT{client.left - frame, client.top - frame - CaptionOf(style), client.right + frame,
                client.bottom + frame};
}

RECT DialogUnitsToPixels(RECT units) {
    // The added half divisor rounds to nearest. For x, 10 units give (60+2)/4 = 15 pixels; for y,
    // 10 units give (130+4)/8 = 16.
    auto x = [](LONG u) { return static_cast<LONG>((u * kBaseX + 2) / 4); };
    auto y = [](LONG u) { return static_cast<LONG>((u * kBaseY + 4) / 8); };
    return RECT{x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

POINT ClientOriginLocked(const Window& w) {
    // This and WindowOriginLocked call each other, once for each ancestor, up to the top-level
    // window.
    POINT origin = WindowOriginLocked(w);
    RECT client = ClientArea(w);
    return POINT{origin.x + client.left, origin.y + client.top};
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect) return FALSE;
    if (hWnd == DesktopHandle()) {
        *lpRect = RECT{0, 0, kScreenWidth, kScreenHeight};
        return TRUE;
    }
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    if (!w) return FALSE;
    // The stored rectangle supplies only the size; the position is the screen origin found through
    // the parents.
    POINT origin = WindowOriginLocked(*w);
    *lpRect = RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                   origin.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

WINPLAT_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect) return FALSE;
    if (hWnd == DesktopHandle()) return GetWindowRect(hWnd, lpRect);
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    if (!w) return FALSE;
    RECT client = ClientArea(*w);
    *lpRect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

WINPLAT_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    return Shift(hWnd, lpPoint, -1);
}

WINPLAT_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    return Shift(hWnd, lpPoint, 1);
}

WINPLAT_API int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    POINT from{0, 0};
    POINT to{0, 0};
    // A null handle stands for screen coordinates, whose origin stays 0,0.
    if ((hWndFrom && !ClientToScreen(hWndFrom, &from)) || (hWndTo && !ClientToScreen(hWndTo, &to)))
        return 0;
    // For a source client area at screen (10,20) and a target at (110,70), each point moves by
    // -100, -50.
    LONG dx = from.x - to.x;
    LONG dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    SetLastError(0);  // a result of 0 (no shift) is told from a failure by the error
    // Each shift is cut to 16 bits, with dx in the low word and dy in the high word.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

WINPLAT_API BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                                     UINT uFlags) {
    (void)hWndInsertAfter;  // windows never overlap on this screen: the stacking order is moot
    bool moved = false;
    bool sized = false;
    RECT client{};
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(hWnd);
        if (!w) return FALSE;
        RECT r = w->rect;
        if (!(uFlags & SWP_NOMOVE)) {
            // The old position is compared before the rectangle is replaced. A move alone keeps
            // the width and height.
            moved = r.left != X || r.top != Y;
            r = RECT{X, Y, X + (r.right - r.left), Y + (r.bottom - r.top)};
        }
        if (!(uFlags & SWP_NOSIZE)) {
            // This compares against r after any move, and a move leaves the size unchanged.
            sized = r.right - r.left != cx || r.bottom - r.top != cy;
            r.right = r.left + cx;
            r.bottom = r.top + cy;
        }
        w->rect = r;
        // The client size for WM_SIZE is taken under the lock, from the new rectangle.
        client = ClientArea(*w);
        if (sized || (uFlags & SWP_FRAMECHANGED)) ResurfaceLocked(*w);
    }
    // The messages are sent after the lock's scope ends, so a handler that calls GetWindowRect or
    // SetWindowPos does not run while it is held. WM_MOVE carries X and Y as given, relative to
    // the parent.
    if (moved) SendMessageW(hWnd, WM_MOVE, 0, MAKELONG(X, Y));
    if (sized)
        SendMessageW(hWnd, WM_SIZE, 0,
                     MAKELONG(client.right - client.left, client.bottom - client.top));
    // When both flags are set, the window is shown and then hidden.
    if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, SW_SHOWNA);
    if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}

WINPLAT_API BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight,
                                   BOOL bRepaint) {
    (void)bRepaint;
    // MoveWindow always both moves and sizes, and never repaints on its own.
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

WINPLAT_API BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
    // The dialog is only checked for being a window. Every dialog uses the same base units.
    if (!lpRect || !IsWindow(hDlg)) return FALSE;
    *lpRect = DialogUnitsToPixels(*lpRect);
    return TRUE;
}

WINPLAT_API LONG WINAPI GetDialogBaseUnits(void) {
    return MAKELONG(kBaseX, kBaseY);
}

WINPLAT_API int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXSCREEN:
            return kScreenWidth;
        case SM_CYSCREEN:
            return kScreenHeight;
        case SM_CYCAPTION:
            return kCaptionHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return kBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return kDialogFrame;
        case SM_CXICON:
        case SM_CYICON:
            return kIconSize;
        default:
            return 0;
    }
}

WINPLAT_API BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL, DWORD dwExStyle) {
    if (!lpRect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpRect = winplat::user::WindowForClient(dwStyle, dwExStyle, *lpRect);  // no menu bars here
    return TRUE;
}
