// Creating windows (WM_NCCREATE, WM_CREATE, then their size and place) and destroying them
// (owned windows first, WM_DESTROY from the window down to its children, WM_NCDESTROY from the
// children up), and the questions whether a handle is a window and whose it is.
#include <windows.h>
#include <winplat/strings.h>

#include <algorithm>
#include <atomic>

#include "delivery.h"
#include "geometry.h"
#include "message_queue.h"
#include "painting.h"
#include "state.h"
#include "window_table.h"

namespace winplat::user {
namespace {

constexpr int kDefaultX = 100;
constexpr int kDefaultY = 100;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Window creations that a test asked to fail, as they do when the desktop heap is used up.
std::atomic<unsigned> creationsToFail{0};

bool CreationFails() {
    // The compare-exchange loop takes one from the counter unless it is already zero. A failed
    // exchange reloads `left`, so concurrent creations never consume the same failure twice. With
    // a count of 2, two creations fail and the third succeeds.
    unsigned left = creationsToFail.load();
    while (left > 0 && !creationsToFail.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) return false;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return true;
}

// The top-level window above a window (itself when it is one); the caller holds the lock.
HWND TopLevelLocked(HWND handle) {
    // The walk goes up through parent links until it reaches a window with no parent. It gives
    // null if any handle on the way is not in the table.
    Window* w = FindWindowLocked(handle);
    while (w && w->parent) w = FindWindowLocked(w->parent);
    return w ? w->handle : nullptr;
}

struct Placement {
    HWND parent;
    HWND owner;
};

// Where a new window goes: a child under its parent, a top-level window owned by the
// top-level window above the one given. False (with the error set) when that cannot be.
bool Place(DWORD style, HWND given, Placement& placement) {
    auto lock = LockWindows();
    // A child needs a real parent, and the desktop is refused. A parent missing from the table
    // fails without setting an error here.
    if (style & WS_CHILD) {
        if (!given || given == DesktopHandle()) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return false;
        }
        if (!FindWindowLocked(given)) return false;
        placement = {given, nullptr};
        return true;
    }
    if (given && given != DesktopHandle() && !FindWindowLocked(given)) return false;
    // For a top-level window, the given handle names the owner. Ownership is always moved up to
    // that handle's top-level ancestor.
    placement = {nullptr, given && given != DesktopHandle() ? TopLevelLocked(given) : nullptr};
    return true;
}

HWND Create(const CREATESTRUCTW& request, bool ansi, LPARAM createStruct) {
    auto windowClass = FindClass(request.lpszClass, request.hInstance);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    DWORD style = static_cast<DWORD>(request.style);
    Placement placement{};
    // Class lookup and placement run before any forced failure, so a missing class or bad parent
    // reports its own error first.
    if (!Place(style, request.hwndParent, placement) || CreationFails()) return nullptr;
    int x = request.x == CW_USEDEFAULT ? kDefaultX : request.x;
    // y and cy follow x and cx. When x is CW_USEDEFAULT, the default y replaces the given y, and
    // when cx is CW_USEDEFAULT, the default height replaces the given cy.
    int y = request.x == CW_USEDEFAULT ? kDefaultY : request.y;
    int cx = request.cx == CW_USEDEFAULT ? kDefaultWidth : request.cx;
    int cy = request.cx == CW_USEDEFAULT ? kDefaultHeight : request.cy;

    HWND handle;
    {
        auto lock = LockWindows();
        Window w{};
        w.windowClass = windowClass;
        w.procedure = windowClass->procedure;
        w.ansi = windowClass->ansi;
        w.thread = GetCurrentThreadId();
        w.parent = placement.parent;
        w.owner = placement.owner;
        w.style = style;
        w.exStyle = request.dwExStyle;
        // Only a child's hMenu argument is kept, as its id. A top-level window gets 0.
        w.id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(request.hMenu) : 0;
        w.instance = request.hInstance;
        w.rect = RECT{x, y, x + cx, y + cy};
        // The class's extra window bytes start zeroed.
        w.extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
        Window& added = AddWindowLocked(std::move(w));
        ResurfaceLocked(added);
        handle = added.handle;
        if (Window* parent = placement.parent ? FindWindowLocked(placement.parent) : nullptr)
            parent->children.push_back(handle);
    }
    CurrentQueue();  // the window's messages come through its thread's queue
    // A zero answer to WM_NCCREATE, or -1 to WM_CREATE, destroys the half-made window and the call
    // returns null.
    if (!CallOwnProcedure(handle, WM_NCCREATE, 0, createStruct, ansi) ||
        CallOwnProcedure(handle, WM_CREATE, 0, createStruct, ansi) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!IsWindow(handle)) return nullptr;  // destroyed by its own creation messages
    RECT client{};
    GetClientRect(handle, &client);
    // The client rectangle from GetClientRect starts at 0,0, so right and bottom are the client
    // width and height.
    SendMessageW(handle, WM_SIZE, 0, MAKELONG(client.right, client.bottom));
    SendMessageW(handle, WM_MOVE, 0, MAKELONG(x, y));
    if (style & WS_VISIBLE) SendMessageW(handle, WM_SHOWWINDOW, TRUE, 0);
    return handle;
}

// The window and its descendants, marked as being destroyed: in `down`, each window before
// its children; in `up`, after them.
void TreeLocked(HWND root, std::vector<HWND>& down, std::vector<HWND>& up) {
    Window* w = FindWindowLocked(root);
    // The mark lets a nested DestroyWindow on any window in this tree return at once, and keeps
    // OwnedLocked from listing it. The root must be in the table, because it is used without a
    // check.
    w->destroying = true;
    down.push_back(root);
    for (HWND child : w->children) TreeLocked(child, down, up);
    up.push_back(root);
}

// The top-level windows that a window owns.
std::vector<HWND> OwnedLocked(HWND owner) {
    std::vector<HWND> owned;
    // Owned windows are gathered from the handles WindowsOfThreadLocked(0) returns, skipping any
    // window already being destroyed.
    for (HWND h : WindowsOfThreadLocked(0)) {
        Window* w = FindWindowLocked(h);
        if (w->owner == owner && !w->destroying) owned.push_back(h);
    }
    return owned;
}

void Forget(HWND handle) {
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(handle);
        if (!w) return;
        // The handle is unlinked from its parent's child list before the window leaves the table.
        if (Window* parent = w->parent ? FindWindowLocked(w->parent) : nullptr)
            std::erase(parent->children, handle);
        RemoveWindowLocked(handle);
    }
    // This is the calling thread's queue. DestroyWindow admits only the window's own thread, so
    // this is the window's queue. Its timers, focus and active window stop naming the handle.
    Queue& queue = CurrentQueue();
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.timers, [&](const Timer& t) { return t.window == handle; });
    if (queue.focus == handle) queue.focus = nullptr;
    if (queue.active == handle) queue.active = nullptr;
}

}  // namespace

void FailWindowCreations(unsigned count) {
    creationsToFail = count;
}

}  // namespace winplat::user

WINPLAT_API HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                                        DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                        HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                        LPVOID lpParam) {
    // The fields follow CREATESTRUCTW's order. Its address becomes the lParam of WM_NCCREATE and
    // WM_CREATE.
    CREATESTRUCTW request{lpParam,
                          hInstance,
                          hMenu,
                          hWndParent,
                          nHeight,
                          nWidth,
                          Y,
                          X,
                          static_cast<LONG>(dwStyle),
                          lpWindowName,
                          lpClassName,
                          dwExStyle};
    return winplat::user::Create(request, false, reinterpret_cast<LPARAM>(&request));
}

WINPLAT_API HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                        DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                        HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                        LPVOID lpParam) {
    bool atom = IS_INTRESOURCE(lpClassName);
    // An atom class name passes through unchanged. A string name is converted from UTF-8, and a
    // null name becomes empty. className must outlive Create, because the wide request points into
    // it.
    std::u16string className = atom || !lpClassName ? u"" : winplat::FromUtf8(lpClassName);
    CREATESTRUCTA ansi{lpParam,
                       hInstance,
                       hMenu,
                       hWndParent,
                       nHeight,
                       nWidth,
                       Y,
                       X,
                       static_cast<LONG>(dwStyle),
                       lpWindowName,
                       lpClassName,
                       dwExStyle};
    // Lookup uses the wide request, whose window name is null. The procedures receive the narrow
    // CREATESTRUCTA, which keeps the caller's strings.
    CREATESTRUCTW request{lpParam,
                          hInstance,
                          hMenu,
                          hWndParent,
                          nHeight,
                          nWidth,
                          Y,
                          X,
                          static_cast<LONG>(dwStyle),
                          nullptr,
                          atom ? reinterpret_cast<LPCWSTR>(lpClassName) : className.c_str(),
                          dwExStyle};
    return winplat::user::Create(request, true, reinterpret_cast<LPARAM>(&ansi));
}

WINPLAT_API BOOL WINAPI DestroyWindow(HWND hWnd) {
    using namespace winplat::user;
    std::vector<HWND> down;
    std::vector<HWND> up;
    std::vector<HWND> owned;
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(hWnd);
        if (!w) return FALSE;
        // Only the thread that owns the window may destroy it. Any other thread gets
        // ERROR_ACCESS_DENIED.
        if (w->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A window already in destruction, for example one destroyed again from its own
        // WM_DESTROY, reports success without doing anything more.
        if (w->destroying) return TRUE;
        owned = OwnedLocked(hWnd);
        TreeLocked(hWnd, down, up);
    }
    // Owned windows go first, each through the full sequence. Then WM_DESTROY goes parent before
    // children, and WM_NCDESTROY goes children before parent, each window forgotten right after
    // its own WM_NCDESTROY.
    for (HWND o : owned) DestroyWindow(o);
    for (HWND h : down) CallOwnProcedure(h, WM_DESTROY, 0, 0, false);
    for (HWND h : up) {
        CallOwnProcedure(h, WM_NCDESTROY, 0, 0, false);
        Forget(h);
    }
    return TRUE;
}

WINPLAT_API BOOL WINAPI IsWindow(HWND hWnd) {
    // The desktop handle counts as a window without being in the table.
    if (hWnd == winplat::user::DesktopHandle()) return TRUE;
    auto lock = winplat::user::LockWindows();
    return winplat::user::FindWindowLocked(hWnd) != nullptr;
}

WINPLAT_API DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    // Any window found is reported as belonging to this process.
    if (lpdwProcessId) *lpdwProcessId = w ? GetCurrentProcessId() : 0;
    return w ? w->thread : 0;
}
