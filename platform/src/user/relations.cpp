// Parents, owners, children and siblings. Children are kept in creation order, top-level
// windows in the order of their handles, which is their creation order too.
#include <windows.h>

#include <algorithm>

#include "window_table.h"

namespace winplat::user {
namespace {

// Keeps the windows without a parent from the list WindowsOfThreadLocked(0) returns, in that
// list's order.
std::vector<HWND> TopLevelLocked() {
    std::vector<HWND> top;
    for (HWND h : WindowsOfThreadLocked(0))
        if (!FindWindowLocked(h)->parent) top.push_back(h);
    return top;
}

// The windows that share a window's parent (the top-level windows for a top-level window).
std::vector<HWND> SiblingsLocked(const Window& w) {
    return w.parent ? FindWindowLocked(w.parent)->children : TopLevelLocked();
}

}  // namespace
}  // namespace winplat::user

using winplat::user::FindWindowLocked;
using winplat::user::LockWindows;
using winplat::user::Window;

WINPLAT_API HWND WINAPI GetDesktopWindow(void) {
    return winplat::user::DesktopHandle();
}

// A child answers its parent, a popup answers its owner and any other window answers null, because
// WS_CHILD is tested before WS_POPUP.
WINPLAT_API HWND WINAPI GetParent(HWND hWnd) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Returns the previous parent, with the desktop standing for none. A null or desktop new parent
// makes the window top-level; the style is not changed.
WINPLAT_API HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWndChild);
    if (!w) return nullptr;
    HWND previous = w->parent ? w->parent : winplat::user::DesktopHandle();
    Window* parent = nullptr;
    if (hWndNewParent && hWndNewParent != winplat::user::DesktopHandle()) {
        parent = FindWindowLocked(hWndNewParent);
        if (!parent) return nullptr;
        // Walks up from the new parent. Meeting the window itself means a cycle would form, as
        // when A is moved under its own grandchild C.
        for (Window* up = parent; up; up = up->parent ? FindWindowLocked(up->parent) : nullptr)
            if (up == w) {  // a window cannot become its own descendant
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
    }
    // The window leaves its old parent's child list before it is appended to the new one, so it
    // becomes the last child there.
    if (Window* old = w->parent ? FindWindowLocked(w->parent) : nullptr)
        std::erase(old->children, hWndChild);
    w->parent = parent ? hWndNewParent : nullptr;
    if (parent) parent->children.push_back(hWndChild);
    return previous;
}

WINPLAT_API HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hwnd);
    if (!w) return nullptr;
    switch (gaFlags) {
        case GA_PARENT:
            // Unlike GetParent, this gives the desktop for a top-level window.
            return w->parent ? w->parent : winplat::user::DesktopHandle();
        case GA_ROOT:
            while (w->parent) w = FindWindowLocked(w->parent);
            return w->handle;
        // Climbs parents to the top-level window, then follows owners while they still exist. A
        // button in a dialog owned by frame F gives F.
        case GA_ROOTOWNER:
            while (w->parent) w = FindWindowLocked(w->parent);
            while (w->owner && FindWindowLocked(w->owner)) w = FindWindowLocked(w->owner);
            return w->handle;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}

WINPLAT_API HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    auto lock = LockWindows();
    // The desktop answers only GW_CHILD, with the first top-level window; any other command gives
    // null.
    if (hWnd == winplat::user::DesktopHandle()) {
        if (uCmd != GW_CHILD) return nullptr;
        auto top = winplat::user::TopLevelLocked();
        return top.empty() ? nullptr : top.front();
    }
    Window* w = FindWindowLocked(hWnd);
    if (!w) return nullptr;
    if (uCmd == GW_OWNER) return w->owner;
    if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    // The other commands find the window's place among its siblings, which are kept in creation
    // order, not z-order.
    auto siblings = winplat::user::SiblingsLocked(*w);
    auto at = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // NEXT and PREV give null past either end of the sibling list.
            return at + 1 == siblings.end() ? nullptr : *(at + 1);
        case GW_HWNDPREV:
            return at == siblings.begin() ? nullptr : *(at - 1);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}

// Climbs from hWnd through its parents. Only a strict ancestor counts, so IsChild(w, w) is FALSE,
// and an unknown hWnd gives FALSE.
WINPLAT_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(hWnd);
    while (w && w->parent) {
        if (w->parent == hWndParent) return TRUE;
        w = FindWindowLocked(w->parent);
    }
    return FALSE;
}

WINPLAT_API BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (!lpEnumFunc) return FALSE;
    std::vector<HWND> descendants;
    {
        auto lock = LockWindows();
        Window* root = FindWindowLocked(hWndParent);
        if (!root) return FALSE;
        // Children are pushed in reverse so that popping from the back visits them in their stored
        // order, each window's subtree right after it. If the root has children B and C, and B has
        // D, the order is B, D, C.
        std::vector<HWND> todo(root->children.rbegin(), root->children.rend());
        while (!todo.empty()) {  // depth first, in the children's order
            HWND h = todo.back();
            todo.pop_back();
            descendants.push_back(h);
            Window* w = FindWindowLocked(h);
            todo.insert(todo.end(), w->children.rbegin(), w->children.rend());
        }
    }
    // The callback runs on this snapshot after the lock is released. A window destroyed meanwhile
    // is skipped through IsWindow; a false answer stops the walk, and the result is still TRUE.
    for (HWND h : descendants)
        if (IsWindow(h) && !lpEnumFunc(h, lParam)) break;
    return TRUE;
}

// Picks the last top-level window in list order that hWnd directly owns and that is visible and
// enabled. With none, the answer is hWnd itself.
WINPLAT_API HWND WINAPI GetLastActivePopup(HWND hWnd) {
    auto lock = LockWindows();
    if (!FindWindowLocked(hWnd)) return nullptr;
    HWND last = hWnd;
    for (HWND h : winplat::user::TopLevelLocked()) {
        Window* w = FindWindowLocked(h);
        if (w->owner == hWnd && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) last = h;
    }
    return last;
}
