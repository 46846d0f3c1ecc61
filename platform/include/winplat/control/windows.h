// What tests learn of the window manager: the windows alive, so that a test can check that it
// left none behind.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <vector>

namespace winplat::control {

// The live windows of a thread (of every thread with 0), oldest first.
std::vector<HWND> LiveWindows(DWORD thread = 0) WINPLAT_VISIBLE;

}  // namespace winplat::control
