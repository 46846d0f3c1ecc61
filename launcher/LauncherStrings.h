// The launcher's string table (the same in both programs) and the reading of its texts.
#pragma once

#include <windows.h>

#include <string>

namespace launcher {

enum StringId : UINT {
    kTitle = 200,               // the window's title, the caption of the error boxes
    kSupportFolder = 201,       // the sub-folder that holds the support library
    kWizardLibrary = 203,       // the 32-bit wizard library, beside the launcher
    kWizardLibrary64 = 204,     // the 64-bit wizard library, passed to the wizard host
    kWizardHost = 205,          // the wizard host program, beside the launcher
    kFailedInitializing = 206,  // the window class or the window was not made
    kFailedLoading = 207,       // a library, an entry point or the wizard host failed
    kUnsupportedOs = 208,       // an OsCode major code outside 5 to 24
};

// The text of `id`, at most `room` - 1 characters; empty when the table lacks it.
std::string LoadText(HINSTANCE instance, UINT id, int room);

// A message box with no owner: the text of `id`, the caption string 200, an error icon, brought
// to the foreground. The answer is not used.
void ShowLauncherError(HINSTANCE instance, UINT id);

}  // namespace launcher
