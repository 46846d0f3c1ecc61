// The process-wide table of windows and the lookup of a handle.
#include "window_table.h"

namespace winplat::user {
namespace {

std::mutex windowsMutex;
std::map<HWND, Window> windows;
ULONG_PTR nextHandle = 0x10010;  // handles step by 4, as Windows' do, and are never reused
constexpr ULONG_PTR kDesktop = 0x10010 - 4;

}  // namespace

std::unique_lock<std::mutex> LockWindows() {
    return std::unique_lock(windowsMutex);
}

Window* FindWindowLocked(HWND handle) {
    auto found = windows.find(handle);
    if (found == windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return &found->second;
}

Window& AddWindowLocked(Window window) {
    window.handle = reinterpret_cast<HWND>(nextHandle);
    nextHandle += 4;
    return windows.emplace(window.handle, std::move(window)).first->second;
}

void RemoveWindowLocked(HWND handle) {
    gdi::CloseWindowDCs(handle);
    windows.erase(handle);
}

std::vector<HWND> WindowsOfThreadLocked(DWORD thread) {
    std::vector<HWND> found;
    for (const auto& [handle, window] : windows)
        if (thread == 0 || window.thread == thread) found.push_back(handle);
    return found;
}

HWND DesktopHandle() {
    return reinterpret_cast<HWND>(kDesktop);
}

}  // namespace winplat::user
