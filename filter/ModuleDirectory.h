// The module's own instance and directory: the home of its resources, and the base of the
// library paths and of the default profile paths.
#pragma once

#include <windows.h>

#include <string>

namespace filter {

// Kept by the module's entry point when it is attached to a process.
void SetModuleInstance(HINSTANCE instance);
// The instance under which the module's resources (dialog templates, bitmaps) are found.
HINSTANCE ModuleInstance();

// The directory of the module's file without a trailing backslash; empty when the system gives
// no name or only a name cut at 260 characters. A name without a backslash stays whole.
std::string ModuleDirectory();

}  // namespace filter
