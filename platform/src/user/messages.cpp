// Sending, posting, taking and dispatching messages.
#include <windows.h>

#include "delivery.h"
#include "hooks.h"
#include "message_queue.h"
#include "window_table.h"

namespace winplat::user {
namespace {

// The thread that owns a window, or 0 when it is not a live window.
DWORD OwnerThread(HWND window) {
    auto lock = LockWindows();
    Window* w = FindWindowLocked(window);
    return w ? w->thread : 0;
}

BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts a thread message to the calling thread.
    if (!window) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    DWORD thread = OwnerThread(window);
    auto queue = thread ? QueueOfThread(thread) : nullptr;
    // An unknown window, a thread without a queue and a closed queue all fail with
    // ERROR_INVALID_WINDOW_HANDLE.
    if (!queue || !PostToQueue(*queue, window, message, wParam, lParam)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL Get(LPMSG lpMsg, HWND hWnd, UINT first, UINT last) {
    if (!lpMsg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (hWnd && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    // Waits until a message matches. The hooks see it before the caller. The return is 0 only for
    // WM_QUIT.
    NextMessage(*lpMsg, Filter{hWnd, first, last}, true, true);
    CallMessageHooks(PM_REMOVE, *lpMsg);
    return lpMsg->message != WM_QUIT;
}

LRESULT Dispatch(const MSG* m, bool ansi) {
    if (!m) return 0;
    // A timer carrying a procedure calls it with the current tick count, and the window procedure
    // is not called.
    if (m->message == WM_TIMER && m->lParam) {
        reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, GetTickCount());
        return 0;
    }
    if (!m->hwnd) return 0;  // a thread message has no procedure
    // Only the owning thread dispatches; a window that is gone yields 0.
    DWORD thread = OwnerThread(m->hwnd);
    if (thread == 0) return 0;
    if (thread != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    if (m->message != WM_PAINT)
        return CallOwnProcedure(m->hwnd, m->message, m->wParam, m->lParam, ansi);
    // A procedure that leaves its update rectangle as it was, without BeginPaint, would have
    // WM_PAINT come back for ever and keep every loop on the thread busy: its paint is dropped.
    RECT before{};
    // Only a nonempty update region that is unchanged after the call is validated, for the whole
    // window.
    GetUpdateRect(m->hwnd, &before, FALSE);
    LRESULT result = CallOwnProcedure(m->hwnd, m->message, m->wParam, m->lParam, ansi);
    RECT after{};
    if (GetUpdateRect(m->hwnd, &after, FALSE) && before.left == after.left &&
        before.top == after.top && before.right == after.right && before.bottom == after.bottom)
        ValidateRect(m->hwnd, nullptr);
    return result;
}

}  // namespace

// The procedure and its width are read under the window table's lock, and the call runs after the
// lock is released.
LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool senderAnsi) {
    WNDPROC procedure;
    bool ansi;
    {
        auto lock = LockWindows();
        Window* w = FindWindowLocked(window);
        if (!w) return 0;
        procedure = w->procedure;
        ansi = w->ansi;
    }
    return CallInWidth(procedure, ansi, senderAnsi, window, message, wParam, lParam);
}

std::optional<LRESULT> Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               bool senderAnsi,
                               std::optional<std::chrono::steady_clock::time_point> deadline) {
    // A dead window gives 0, the owning thread calls directly, and any other thread goes through
    // that thread's queue.
    DWORD thread = OwnerThread(window);
    if (thread == 0) return 0;
    if (thread == GetCurrentThreadId())
        return CallOwnProcedure(window, message, wParam, lParam, senderAnsi);
    auto queue = QueueOfThread(thread);
    if (!queue) return 0;
    return SendToThread(*queue, window, message, wParam, lParam, senderAnsi, deadline);
}

}  // namespace winplat::user

using winplat::user::Deliver;

WINPLAT_API LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // No failure result is given: a dead window or an ended thread yields 0 from Deliver.
    return *Deliver(hWnd, Msg, wParam, lParam, false);
}

WINPLAT_API LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return *Deliver(hWnd, Msg, wParam, lParam, true);
}

WINPLAT_API BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return winplat::user::Post(hWnd, Msg, wParam, lParam);
}

WINPLAT_API BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Shares Post with PostMessageW, so a text pointer in lParam is posted without any width
    // conversion.
    return winplat::user::Post(hWnd, Msg, wParam, lParam);
}

WINPLAT_API BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Makes the caller's queue first, so a thread can post to itself before any other message use.
    if (idThread == GetCurrentThreadId()) winplat::user::CurrentQueue();
    auto target = winplat::user::QueueOfThread(idThread);
    if (!target || !winplat::user::PostToQueue(*target, nullptr, Msg, wParam, lParam)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

WINPLAT_API BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin,
                                    UINT wMsgFilterMax) {
    return winplat::user::Get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}

WINPLAT_API BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin,
                                    UINT wMsgFilterMax) {
    return winplat::user::Get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}

WINPLAT_API BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                                     UINT wRemoveMsg) {
    if (!lpMsg) return FALSE;
    // Only the PM_REMOVE bit is used; other flags are ignored.
    const WPARAM removal = wRemoveMsg & PM_REMOVE;
    // Never waits: false when nothing matches now.
    if (!winplat::user::NextMessage(*lpMsg, {hWnd, wMsgFilterMin, wMsgFilterMax}, removal, false))
        return FALSE;
    winplat::user::CallMessageHooks(removal, *lpMsg);
    return TRUE;
}

WINPLAT_API BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg || lpMsg->message != WM_KEYDOWN) return FALSE;
    WPARAM key = lpMsg->wParam;
    WPARAM character;
    // Digits, space and the control keys map to themselves; other keys give no character.
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == ' ' ||
        (key >= '0' && key <= '9'))
        character = key;
    else if (key >= 'A' && key <= 'Z')
        character = key - 'A' + 'a';  // no shift state is kept: letters come out small
    else
        return FALSE;
    // The character is queued behind whatever is already posted to that window.
    return PostMessageW(lpMsg->hwnd, WM_CHAR, character, lpMsg->lParam);
}

WINPLAT_API LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
    return winplat::user::Dispatch(lpMsg, false);
}

WINPLAT_API LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    return winplat::user::Dispatch(lpMsg, true);
}

WINPLAT_API void WINAPI PostQuitMessage(int nExitCode) {
    auto& queue = winplat::user::CurrentQueue();
    std::lock_guard lock(queue.mutex);
    // A flag, not a posted message: it is delivered after posted messages, and a second call
    // overwrites the code.
    queue.quit = true;
    queue.quitCode = nExitCode;
    queue.wake.notify_all();
}

WINPLAT_API BOOL WINAPI InSendMessage(void) {
    // True while this thread is inside Answer, at any depth.
    return winplat::user::CurrentQueue().handlingSent > 0;
}

WINPLAT_API LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg,
                                           WPARAM wParam, LPARAM lParam) {
    // A null procedure gives 0; otherwise it is called directly with no width conversion.
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}
