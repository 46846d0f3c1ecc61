// The folder and the drive of a module's file: the setup description lies beside the wizard
// library, and its disks are found from that folder and drive.
#pragma once

#include <windows.h>

namespace setup {

// Copies the folder of the module's file, without a trailing backslash ("C:" for a file in a
// drive's root), to `output` (MAX_PATH characters) when given; its length, 0 when the file
// name cannot be read.
int ModuleFolder(HMODULE module, WCHAR* output);
// The same for the drive part ("C:").
int ModuleDrive(HMODULE module, WCHAR* output);

}  // namespace setup
