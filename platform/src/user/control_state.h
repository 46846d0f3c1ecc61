// The system controls' common ground in the window manager: their state (window_manager.h),
// the notification they send their parent, and the registration of their classes.
#pragma once

#include <windows.h>

#include "window_manager.h"

namespace winplat::user {

// Tells a control's parent of an event: WM_COMMAND with the control's id and the code.
void Notify(HWND control, WORD code);

// Registers the system's window classes once: "#32770" and the user controls.
void RegisterSystemClasses();

}  // namespace winplat::user
