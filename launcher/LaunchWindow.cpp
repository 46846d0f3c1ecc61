// The launcher's window: its procedure and the launch that WM_CREATE posts to it.
#include <commctrl.h>

#include <SupportEntryPoints.h>

#include <cstdint>

#include "LauncherState.h"
#include "LauncherStrings.h"
#include "WizardRoads.h"

namespace launcher {
namespace {

// The launcher's folder: its own file name cut at the last backslash, without it.
std::string LauncherFolder() {
    const std::string& path = ThisProgram().ownPath;
    const size_t cut = path.rfind('\\');
    return cut == path.npos ? path : path.substr(0, cut);
}

// The support library from the sub-folder string 201 names, or from the launcher's own folder
// when that string is missing or empty.
std::string SupportLibraryPath(const std::string& folder) {
    const std::string sub = LoadText(ThisProgram().instance, kSupportFolder, 260);
    return sub.empty() ? folder + "\\KVPSSUP.DLL" : folder + "\\" + sub + "\\KVPSSUP.DLL";
}

}  // namespace

void Launch(HWND window) {
    const HINSTANCE instance = ThisProgram().instance;
    const std::string folder = LauncherFolder();
    HMODULE support = LoadLibraryA(SupportLibraryPath(folder).c_str());
    if (!support) {
        ShowLauncherError(instance, kFailedLoading);
        PostQuitMessage(-1);
        return;
    }
    // Of the 32-bit support library the launcher calls SupGetOsCode alone.
    auto getOsCode = reinterpret_cast<SupGetOsCodeProc>(
        GetProcAddress(support, MAKEINTRESOURCEA(kSupGetOsCodeOrdinal)));
    if (!getOsCode) {
        ShowLauncherError(instance, kFailedLoading);
    } else if (auto road = RoadForOsCode(getOsCode()); !road) {
        ShowLauncherError(instance, kUnsupportedOs);
    } else if (*road == WizardRoad::kInProcess) {
        RunWizardInProcess(window, folder + "\\" + LoadText(instance, kWizardLibrary, 260));
    } else {
        StartWizardHost(folder + "\\" + LoadText(instance, kWizardHost, 260));
    }
    FreeLibrary(support);
    PostQuitMessage(-1);
}

LRESULT CALLBACK LauncherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            InitCommonControls();
            INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
            InitCommonControlsEx(&classes);
            PostMessageA(window, WM_LAUNCH, 0, 0);
            return 1;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 1;
        case WM_LAUNCH:
            Launch(window);
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace launcher
