// The file operations left for the next start of the system: MoveFileExW with
// MOVEFILE_DELAY_UNTIL_REBOOT records them, in order, in a file of the sandbox (so that another
// process of the same sandbox adds to the same list), and a simulated restart applies them.
#pragma once

#include <winplat/control/restart.h>

#include <vector>

namespace winplat::kernel {

using control::RestartOperation;

bool RecordRestartOperation(const RestartOperation& operation);
// What is recorded, in order; a damaged record and what follows it are not read.
std::vector<RestartOperation> RestartOperations();
void ForgetRestartOperations();

// Applies one operation as Windows does at its start: a missing source or a target that exists
// without replaceExisting leaves things as they are.
void ApplyRestartOperation(const RestartOperation& operation);

}  // namespace winplat::kernel
