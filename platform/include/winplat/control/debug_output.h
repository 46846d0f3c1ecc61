// What OutputDebugStringA/W passed to the debugger, for tests.
#pragma once

#include <winplat/control/guard.h>

#include <windef.h>

#include <string>
#include <vector>

namespace winplat::control {

// The texts written since the last call, oldest first (8-bit texts as UTF-16); clears them.
std::vector<std::u16string> TakeDebugOutput() WINPLAT_VISIBLE;

}  // namespace winplat::control
