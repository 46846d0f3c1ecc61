// The private state of a system control (button, static, edit, ...): a C++ object that the
// control's procedure makes at WM_NCCREATE and deletes at WM_NCDESTROY, reached through the
// first extra bytes of the window, which every system class reserves.
#pragma once

#include <windows.h>

#include <memory>

namespace winplat::user {

constexpr int kControlExtra = sizeof(void*);

// The state of a control, or nullptr before WM_NCCREATE and after WM_NCDESTROY.
template <class State>
State* StateOf(HWND control) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(control, 0));
}

// Handles the state's life around a control procedure's messages: made at WM_NCCREATE, deleted
// at WM_NCDESTROY. Returns the state for the message, or nullptr when there is none.
template <class State>
State* Attach(HWND control, UINT message) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(control, 0, reinterpret_cast<LONG_PTR>(new State()));
    State* state = StateOf<State>(control);
    if (message == WM_NCDESTROY && state) {
        SetWindowLongPtrW(control, 0, 0);
        std::unique_ptr<State> gone(state);
        return nullptr;
    }
    return state;
}

// Tells a control's parent of an event: WM_COMMAND with the control's id and the code.
void Notify(HWND control, WORD code);

// Registers the system's control classes once: "#32770" and the user and common controls.
void RegisterSystemClasses();

}  // namespace winplat::user
