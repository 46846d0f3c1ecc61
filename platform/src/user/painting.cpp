// What a window paints and when: its update rectangle (InvalidateRect, ValidateRect,
// GetUpdateRect), the DCs that draw on its surface (GetDC and ReleaseDC anywhere in its client
// area, BeginPaint and EndPaint within the update rectangle, erasing the background first when
// asked) and WM_PAINT, sent by UpdateWindow at once and delivered by the message loop when
// nothing else waits, as Windows does. A window made, resized or shown is invalid as a whole.
#include "painting.h"

#include <algorithm>

#include "geometry.h"
#include "message_queue.h"

namespace winplat::user {
namespace {

bool IsEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT ClientRectLocked(const Window& w) {
    return RECT{0, 0, w.surface ? w.surface->Width() : 0, w.surface ? w.surface->Height() : 0};
}

RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// What is left of `update` once `valid` is taken out: the update stays a rectangle, so only a
// cut that leaves one rectangle shrinks it.
RECT Without(const RECT& update, const RECT& valid) {
    RECT cut = Intersection(update, valid);
    if (IsEmptyRect(cut)) return update;
    bool fullWidth = cut.left == update.left && cut.right == update.right;
    bool fullHeight = cut.top == update.top && cut.bottom == update.bottom;
    if (fullWidth && fullHeight) return RECT{0, 0, 0, 0};
    RECT left = update;
    if (fullWidth && cut.top == update.top) left.top = cut.bottom;
    if (fullWidth && cut.bottom == update.bottom) left.bottom = cut.top;
    if (fullHeight && cut.left == update.left) left.left = cut.right;
    if (fullHeight && cut.right == update.right) left.right = cut.left;
    return left;
}

bool VisibleLocked(const Window* w) {
    for (; w; w = w->parent ? FindWindowLocked(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

// Lets the window's thread know that it has something to paint, should it wait for messages.
void Wake(DWORD thread) {
    if (auto queue = QueueOfThread(thread)) {
        std::lock_guard lock(queue->mutex);
        queue->wake.notify_all();
    }
}

// Adds a rectangle of the client area (all of it for null) to a window's update rectangle.
bool Invalidate(HWND window, const RECT* area, bool erase) {
    DWORD thread;
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(window);
        if (!w) return false;
        RECT client = ClientRectLocked(*w);
        RECT added = area ? Intersection(*area, client) : client;
        if (IsEmptyRect(added)) return true;
        w->update = Union(w->update, added);
        w->erase = w->erase || erase;
        thread = w->thread;
    }
    Wake(thread);
    return true;
}

struct PaintStart {
    std::shared_ptr<gdi::WindowSurface> surface;
    RECT area;
    bool erase;
};

// Takes a window's update rectangle and erase flag, leaving it valid.
bool TakeUpdate(HWND window, PaintStart& start) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(window);
    if (!w || !w->surface) return false;
    start = PaintStart{w->surface, w->update, w->erase && !IsEmptyRect(w->update)};
    w->update = RECT{0, 0, 0, 0};
    w->erase = false;
    return true;
}

HDC OpenDC(HWND window, const std::shared_ptr<gdi::WindowSurface>& surface, const RECT& area) {
    return gdi::OpenWindowDC(window, surface, RECTL{area.left, area.top, area.right, area.bottom});
}

// The windows of a tree, each before its children.
void TreeOf(HWND root, std::vector<HWND>& out) {
    out.push_back(root);
    std::vector<HWND> children;
    {
        auto lock = LockWindows();
        if (Window* w = FindWindowLocked(root)) children = w->children;
    }
    for (HWND child : children) TreeOf(child, out);
}

}  // namespace

void ResurfaceLocked(Window& w) {
    RECT client = ClientArea(w);
    w.surface = gdi::WindowSurface::Make(client.right - client.left, client.bottom - client.top);
    w.update = w.surface ? RECT{0, 0, w.surface->Width(), w.surface->Height()} : RECT{0, 0, 0, 0};
    if (IsEmptyRect(w.update)) w.update = RECT{0, 0, 0, 0};
    w.erase = !IsEmptyRect(w.update);
}

void InvalidateTree(HWND window) {
    std::vector<HWND> tree;
    TreeOf(window, tree);
    for (HWND h : tree) Invalidate(h, nullptr, true);
}

HWND NextToPaintLocked(DWORD thread, const std::function<bool(HWND)>& admits) {
    for (HWND h : WindowsOfThreadLocked(thread)) {
        Window* w = FindWindowLocked(h);
        if (!IsEmptyRect(w->update) && !w->destroying && VisibleLocked(w) && admits(h)) return h;
    }
    return nullptr;
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API HDC WINAPI GetDC(HWND hWnd) {
    std::shared_ptr<winplat::gdi::WindowSurface> surface;
    RECT client{};
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(hWnd);
        if (!w || !w->surface) return nullptr;
        surface = w->surface;
        client = ClientRectLocked(*w);
    }
    return OpenDC(hWnd, surface, client);
}

WINPLAT_API int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    return winplat::gdi::CloseWindowDC(hWnd, hDC) ? 1 : 0;
}

WINPLAT_API HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    PaintStart start{};
    if (!lpPaint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!TakeUpdate(hWnd, start)) return nullptr;
    HDC hdc = OpenDC(hWnd, start.surface, start.area);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = start.area;
    lpPaint->fErase =
        start.erase && !SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    return hdc;
}

WINPLAT_API BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    return lpPaint && winplat::gdi::CloseWindowDC(hWnd, lpPaint->hdc);
}

WINPLAT_API BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (hWnd) return Invalidate(hWnd, lpRect, bErase);
    std::vector<HWND> all;
    {
        auto lock = LockWindows();
        all = WindowsOfThreadLocked(0);
    }
    for (HWND h : all) Invalidate(h, nullptr, bErase);
    return TRUE;
}

WINPLAT_API BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    if (!w) return FALSE;
    w->update = lpRect ? Without(w->update, *lpRect) : RECT{0, 0, 0, 0};
    if (IsEmptyRect(w->update)) w->erase = false;
    return TRUE;
}

WINPLAT_API BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    PaintStart start{};
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(hWnd);
        if (!w) return FALSE;
        if (lpRect) *lpRect = w->update;
        if (IsEmptyRect(w->update)) return FALSE;
        if (!bErase || !w->erase || !w->surface) return TRUE;
        start = PaintStart{w->surface, w->update, true};
        w->erase = false;
    }
    HDC hdc = OpenDC(hWnd, start.surface, start.area);
    SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    winplat::gdi::CloseWindowDC(hWnd, hdc);
    return TRUE;
}

WINPLAT_API BOOL WINAPI UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd) || hWnd == DesktopHandle()) return FALSE;
    std::vector<HWND> tree;
    TreeOf(hWnd, tree);
    for (HWND h : tree) {
        bool due;
        {
            auto lock = LockWindows();
            Window* w = FindWindowLocked(h);
            due = w && !IsEmptyRect(w->update) && !w->destroying && VisibleLocked(w);
        }
        if (due) SendMessageW(h, WM_PAINT, 0, 0);
    }
    return TRUE;
}
