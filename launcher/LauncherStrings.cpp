/*
 * Builds the launcher's string table as resource data and reads its texts back with LoadStringA;
 * ShowLauncherError loads a message and the title caption this way and shows them in an ownerless
 * error box.
 */
#include "LauncherStrings.h"

#include <winplat/module.h>

#include <vector>

// In string 206 the backslash and the "n" are two characters of the text: the box shows them as
// they stand.
WINPLAT_STRING_TABLE = {
    {launcher::kTitle, u"SETUP Wizard"},
    {launcher::kSupportFolder, u"Setup"},
    {launcher::kWizardLibrary, u"Setup\\KVSETUPW.DLL"},
    {launcher::kWizardLibrary64, u"Setup\\KVSETUPW64.DLL"},
    {launcher::kWizardHost, u"Setup\\KVSETUPW64.EXE"},
    {launcher::kFailedInitializing, u"Failed initializing process.\\nReboot your computer again."},
    {launcher::kFailedLoading, u"Failed loading module."},
    {launcher::kUnsupportedOs, u"Unsupported OS."},
    {0, nullptr},
};

namespace launcher {

std::string LoadText(HINSTANCE instance, UINT id, int room) {
    // The buffer holds `room` characters, so `room` must be at least 1; LoadStringA copies at most
    // `room` - 1 of them and a terminator, so 260 gives up to 259.
    std::vector<char> text(static_cast<size_t>(room), '\0');
    const int length = LoadStringA(instance, id, text.data(), room);
    // The count LoadStringA returns sets the length, so a string missing from the table, counted
    // 0, gives an empty text.
    return std::string(text.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void ShowLauncherError(HINSTANCE instance, UINT id) {
    const std::string text = LoadText(instance, id, 260);
    const std::string caption = LoadText(instance, kTitle, 256);
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace launcher
