// The user area's control calls: the broadcasts sent, the windows alive and the faults of their
// creation, and the pictures of windows.
#include <winplat/control/broadcasts.h>
#include <winplat/control/painting.h>
#include <winplat/control/windows.h>

#include <vector>

#include "composition.h"
#include "state.h"
#include "window_table.h"

namespace winplat::control {

std::vector<Broadcast> TakeBroadcasts() {
    return user::TakeBroadcasts();
}

void FailWindowCreations(unsigned count) {
    user::FailWindowCreations(count);
}

std::vector<HWND> LiveWindows(DWORD thread) {
    auto lock = user::LockWindows();
    return user::WindowsOfThreadLocked(thread);
}

Picture WindowPixels(HWND window) {
    return user::ClientPixels(window);
}

Picture ComposeWindow(HWND window) {
    return user::Compose(window);
}

bool SavePng(const Picture& picture, const std::string& path) {
    return user::WritePng(picture, path);
}

}  // namespace winplat::control
