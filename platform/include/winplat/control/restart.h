// A simulated restart of the system: what Windows does at its next start with the file
// operations that MoveFileExW left for it (MOVEFILE_DELAY_UNTIL_REBOOT), and with the programs
// named under the RunOnce keys.
#pragma once

#include <winplat/control/guard.h>
#include <winplat/control/hang_limit.h>

#include <winbase.h>

#include <string>
#include <vector>

namespace winplat::control {

// A move, rename or deletion waiting for the restart; paths are full Windows paths.
struct RestartOperation {
    std::u16string source;
    std::u16string target;  // empty: the source is deleted
    bool replaceExisting = false;
};

// The operations of this sandbox waiting for the restart, in the order they were asked for.
std::vector<RestartOperation> PendingRestartOperations() WINPLAT_VISIBLE;

// A program that the restart started from a RunOnce value.
struct RunOnceProgram {
    std::u16string commandLine;
    DWORD startError = 0;           // the last error when it could not be started, else 0
    DWORD exitCode = STILL_ACTIVE;  // still so when it did not end within the time limit
};

// Restarts: applies the pending operations in order and forgets them (one that cannot be done,
// a missing source or an existing target without replaceExisting, is skipped, as at a real
// start); then, for HKEY_LOCAL_MACHINE and then HKEY_CURRENT_USER, takes each text value of
// Software\Microsoft\Windows\CurrentVersion\RunOnce in order, deletes it and starts its
// command line with CreateProcessW, waiting at most `waitLimitMs` for it to end.
std::vector<RunOnceProgram> SimulateRestart(DWORD waitLimitMs = kHangLimitMs) WINPLAT_VISIBLE;

}  // namespace winplat::control
