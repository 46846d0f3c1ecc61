// SendMessageTimeoutW. Broadcasts are recorded (no other process has windows here); a message
// to one window is sent to it, waiting at most the time-out for another thread's answer.
#include <windows.h>
#include <winplat/control/broadcasts.h>

#include <chrono>
#include <mutex>
#include <utility>

#include "delivery.h"
#include "state.h"

namespace {
std::mutex broadcastsMutex;
std::vector<winplat::control::Broadcast> broadcasts;
}  // namespace

WINPLAT_API LRESULT WINAPI SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam,
                                               UINT fuFlags, UINT uTimeout, PDWORD_PTR lpdwResult) {
    if (hWnd != HWND_BROADCAST) {
        if (!IsWindow(hWnd)) return 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(uTimeout);
        auto answer = winplat::user::Deliver(hWnd, Msg, wParam, lParam, false, deadline);
        if (!answer) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
        if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(*answer);
        return 1;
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
