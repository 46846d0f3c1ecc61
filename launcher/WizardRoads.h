// The two roads to the wizard: its 32-bit library loaded into the launcher's own process, or the
// 64-bit wizard host started as a process of its own; which one, the OS decides.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace launcher {

enum class WizardRoad { kInProcess, kWizardHost };

// The road for an OsCode by its major code (bits 8 to 15); none outside 5 to 24.
std::optional<WizardRoad> RoadForOsCode(int osCode);

// Loads the wizard library at `libraryPath`, runs SetupWizardProc with `window` as its parent
// until the wizard is closed, and unloads it; a library or entry point missing is shown.
void RunWizardInProcess(HWND window, const std::string& libraryPath);

// Starts the wizard host at `programPath`, hidden, with the 64-bit wizard library's path and
// the mode as its command line, and does not wait for it; a failed start is shown.
void StartWizardHost(const std::string& programPath);

}  // namespace launcher
