// Timers of the calling thread: SetTimer starts or restarts one, KillTimer ends it; their
// WM_TIMER messages come from the queue (message_queue.cpp).
#include <windows.h>

#include <algorithm>

#include "message_queue.h"

namespace {

// Any elapse below this is raised to it, so SetTimer with 0 or 5 ms fires every 10 ms.
constexpr UINT kShortestElapse = 10;  // USER_TIMER_MINIMUM
// Thread timers (no window) take ids counted up from here, skipping any already in use.
constexpr UINT_PTR kFirstThreadTimer = 0x7FF0;

}  // namespace

WINPLAT_API UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse,
                                     TIMERPROC lpTimerFunc) {
    // A timer lives in the calling thread's queue, so it may name only a window of that thread.
    // Another thread's window gives ERROR_ACCESS_DENIED, a handle that is no window
    // ERROR_INVALID_WINDOW_HANDLE.
    if (hWnd && GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(IsWindow(hWnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    auto& queue = winplat::user::CurrentQueue();
    std::lock_guard lock(queue.mutex);
    // The caller's nIDEvent is ignored for a thread timer. With 0x7FF0 and 0x7FF1 taken, the new
    // timer gets 0x7FF2.
    if (!hWnd) {  // a thread timer gets a new id
        nIDEvent = kFirstThreadTimer;
        while (std::any_of(queue.timers.begin(), queue.timers.end(),
                           [&](const auto& t) { return !t.window && t.id == nIDEvent; }))
            ++nIDEvent;
    }
    // Dropping the timer with the same window and id first makes a repeated SetTimer restart it
    // from now instead of adding a second one.
    std::erase_if(queue.timers,
                  [&](const auto& t) { return t.window == hWnd && t.id == nIDEvent; });
    auto elapse = std::chrono::milliseconds(std::max(uElapse, kShortestElapse));
    queue.timers.push_back(winplat::user::Timer{hWnd, nIDEvent, elapse, lpTimerFunc,
                                                std::chrono::steady_clock::now() + elapse});
    // Wakes any thread waiting on the queue so it sees the new due time.
    queue.wake.notify_all();
    // A window timer with id 0 answers 1, because 0 means failure.
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

WINPLAT_API BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto& queue = winplat::user::CurrentQueue();
    std::lock_guard lock(queue.mutex);
    size_t removed = std::erase_if(
        queue.timers, [&](const auto& t) { return t.window == hWnd && t.id == uIDEvent; });
    // Only the calling thread's queue is searched, so another thread's timer is not found and
    // counts as an error.
    if (!removed) SetLastError(ERROR_INVALID_PARAMETER);
    return removed > 0;
}
