// SendMessageTimeoutW. Broadcasts are recorded (no other process has windows here); a message
// to one window needs a window, which does not exist.
#include <windows.h>
#include <winplat/control/broadcasts.h>

#include <mutex>
#include <utility>

#include "state.h"

namespace {
std::mutex broadcastsMutex;
std::vector<winplat::control::Broadcast> broadcasts;
}  // namespace

WINPLAT_API LRESULT WINAPI SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam,
                                               UINT fuFlags, UINT uTimeout, PDWORD_PTR lpdwResult) {
    if (hWnd != HWND_BROADCAST) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    winplat::control::Broadcast b{Msg, wParam, lParam, u"", fuFlags, uTimeout};
    if (Msg == WM_DEVMODECHANGE && lParam) b.text = reinterpret_cast<LPCWSTR>(lParam);
    {
        std::lock_guard lock(broadcastsMutex);
        broadcasts.push_back(std::move(b));
    }
    if (lpdwResult) *lpdwResult = 0;
    return 1;
}

namespace winplat::user {

std::vector<control::Broadcast> TakeBroadcasts() {
    std::lock_guard lock(broadcastsMutex);
    return std::exchange(broadcasts, {});
}

}  // namespace winplat::user
