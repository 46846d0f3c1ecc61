// The uninstall launcher "Delete.exe": the wizard in uninstall mode.
#include <Launcher.h>
#include <WizardEntry.h>
#include <winplat/module.h>

// File version 1.02, as both launchers carry it; the texts in the string table's language.
WINPLAT_MODULE_VERSION = WinplatVersion(VFT_APP, {1, 2, 0, 0}, {1, 2, 0, 0});
WINPLAT_MODULE_VERSION_STRINGS = WinplatVersionStrings(
    u"041104B0", u"CompanyName", u"Brelk", u"FileDescription", u"UnInstall Launcher",
    u"FileVersion", u"1.02", u"InternalName", u"Delete", u"OriginalFilename", u"Delete.exe",
    u"ProductName", u"Brelk XV20P", u"ProductVersion", u"1.02");

int main() {
    return launcher::LauncherMain(kWizardUninstall);
}
