// The entry that resumes the uninstall after a restart: the executable of the process that
// runs the wizard, started once by Windows when it comes up again.
#pragma once

#include <windows.h>

namespace setup {

// Writes the value `name` under HKLM's RunOnce key: the executable's path, in double quotes
// when it holds a blank. Nothing is written without a name or when the key cannot be opened.
void WriteRunOnceEntry(const WCHAR* name);

}  // namespace setup
