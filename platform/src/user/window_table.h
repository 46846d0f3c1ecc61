// The window manager's records: window classes and windows, kept in one process-wide table.
// Handles are numbers that are never reused, so a handle of a destroyed window finds nothing
// and every call on it fails cleanly. One lock guards the table and every window's fields; it
// is never held while a window procedure runs.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/dc/window_surface.h"

namespace winplat::user {

struct WindowClass {
    std::u16string name;
    HINSTANCE instance;
    UINT style;
    WNDPROC procedure;
    bool ansi;  // registered with RegisterClassA: its procedure takes 8-bit text
    int windowExtra;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
};

struct Window {
    HWND handle;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure;
    bool ansi;                   // the procedure takes 8-bit text
    DWORD thread;                // the thread that created it, whose queue delivers its messages
    HWND parent;                 // children: the parent; top-level windows: none
    HWND owner;                  // top-level windows: the owner
    std::vector<HWND> children;  // in creation order, which is also the tab order
    std::u16string text;
    DWORD style;
    DWORD exStyle;
    LONG_PTR id;  // a child's control id (the hMenu of CreateWindowEx)
    LONG_PTR userData;
    HINSTANCE instance;
    RECT rect;  // relative to the parent's client area, or to the screen
    std::vector<BYTE> extra;
    std::map<std::u16string, HANDLE> properties;
    HFONT font;  // a system control's or dialog's font (WM_SETFONT), not owned
    bool destroying;
    // The pixels of the client area, and the part of it waiting for WM_PAINT (empty when the
    // window is valid), its background to be erased first when `erase`.
    std::shared_ptr<gdi::WindowSurface> surface;
    RECT update;
    bool erase;
    // A part of the client area the window leaves unpainted, which shows what lies under it
    // (a group box's inside).
    RECT hollow;
};

// The lock of the table and of every window's fields.
std::unique_lock<std::mutex> LockWindows();

// The window of a handle, or nullptr (with ERROR_INVALID_WINDOW_HANDLE) when it is not a live
// window. The caller holds the lock.
Window* FindWindowLocked(HWND handle);
// Adds a window and gives it its handle; the caller holds the lock.
Window& AddWindowLocked(Window window);
// Forgets a window, releasing the DCs still open on it; the caller holds the lock.
void RemoveWindowLocked(HWND handle);
// The live windows created by a thread, or by every thread when `thread` is 0.
std::vector<HWND> WindowsOfThreadLocked(DWORD thread);

// The class registered under this name for the instance, or a global class of any instance
// (the system's controls are global classes).
std::shared_ptr<const WindowClass> FindClass(LPCWSTR name, HINSTANCE instance);

// The pseudo-window that stands for the screen: GetDesktopWindow, parent of top-level windows.
HWND DesktopHandle();

}  // namespace winplat::user
