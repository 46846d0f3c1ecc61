// The uninstall launcher "Delete.exe": the wizard in uninstall mode.
#include <Launcher.h>
#include <WizardEntry.h>
#include <winplat/module.h>

// File version 1.02, as both launchers carry it.
WINPLAT_MODULE_VERSION = WinplatVersion(VFT_APP, {1, 2, 0, 0}, {1, 2, 0, 0});

int main() {
    return launcher::LauncherMain(kWizardUninstall);
}
