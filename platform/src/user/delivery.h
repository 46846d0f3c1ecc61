// How a message reaches a window's procedure: on the window's own thread directly, from
// another thread through the owner's queue, the sender waiting.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

namespace winplat::user {

// Calls the procedure of a window of the calling thread, the message's text converted to the
// procedure's width; 0 when the window is gone.
LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool senderAnsi);

// Sends a message as SendMessage does; nullopt when it is not answered by the deadline. A
// message to a window that does not exist answers 0 with ERROR_INVALID_WINDOW_HANDLE.
std::optional<LRESULT> Deliver(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool senderAnsi,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// Calls a procedure of the given width with a message in the sender's width.
LRESULT CallInWidth(WNDPROC procedure, bool procedureAnsi, bool senderAnsi, HWND window,
                    UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winplat::user
