// What tests learn of the window manager: the windows alive, so that a test can check that it
// left none behind; and window creations that fail, as a program meets them when the desktop
// heap is used up.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <vector>

namespace winplat::control {

// The live windows of a thread (of every thread with 0), oldest first.
std::vector<HWND> LiveWindows(DWORD thread = 0) WINPLAT_VISIBLE;

// The next `count` window creations of the process fail (null, ERROR_NOT_ENOUGH_MEMORY) before
// any message reaches the window; 0 ends the faults.
void FailWindowCreations(unsigned count) WINPLAT_VISIBLE;

}  // namespace winplat::control
