// The window procedures of the common controls, one file each, whose classes classes.cpp
// registers.
#pragma once

#include <windows.h>

namespace winplat::comctl {

LRESULT CALLBACK TrackbarProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressProcedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabControlProcedure(HWND, UINT, WPARAM, LPARAM);

}  // namespace winplat::comctl
