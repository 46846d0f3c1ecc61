// The setup wizard's entry point as its callers see it: the launchers, which call it in their
// own process, and the wizard host, which calls it for the launchers on 64-bit Windows. The
// wizard library exports it by name; it runs the whole wizard modally on the caller's thread.
#pragma once

#include <windows.h>

// SetupWizardProc(parent window, wizard mode, the launcher's command-line text): 1 when the
// user finished the wizard and its run took place, else 0. A mode above 0 installs.
typedef int(WINAPI* SETUP_WIZARD_PROC)(HWND hwndParent, int wizardMode, LPCSTR commandLine);

inline constexpr char kSetupWizardProcName[] = "SetupWizardProc";

// The wizard modes the launchers pass.
inline constexpr int kWizardInstall = 1;
inline constexpr int kWizardUninstall = 0;
