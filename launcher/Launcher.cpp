// WinMain of both launchers: the single-instance guard, the hidden window and its message loop.
#include <Launcher.h>

#include <algorithm>
#include <string_view>

#include "LauncherState.h"
#include "LauncherStrings.h"
#include "resources/LauncherIcon.h"

namespace launcher {
namespace {

constexpr char kClassName[] = "PembleSetupClass";

std::string OwnPath(HINSTANCE instance) {
    char path[260] = {};
    GetModuleFileNameA(instance, path, sizeof path);
    return path;
}

// A second launcher from the same file: the first one's window, found by its property named
// after the guard, comes to the foreground with the wizard above it.
void BringFirstLauncherForward(const std::string& guardName) {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!GetPropA(w, guardName.c_str())) continue;
        if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
        SetForegroundWindow(w);
        SetForegroundWindow(GetLastActivePopup(w));
        return;
    }
}

ATOM RegisterLauncherClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = LauncherWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconGroup));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass);
}

// The text of a command line that follows the program's name, as WinMain receives it.
std::string CommandTail(const char* line) {
    std::string_view rest = line ? line : "";
    size_t end = 0;
    if (!rest.empty() && rest[0] == '"') {
        end = rest.find('"', 1);
        end = end == rest.npos ? rest.size() : end + 1;
    } else {
        end = std::min(rest.find_first_of(" \t"), rest.size());
    }
    rest.remove_prefix(end);
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
    return std::string(rest);
}

}  // namespace

Program& ThisProgram() {
    static Program program;
    return program;
}

int RunLauncher(HINSTANCE instance, LPCSTR commandLine, int wizardMode) {
    Program& program = ThisProgram();
    program = Program{instance, commandLine ? commandLine : "", wizardMode, OwnPath(instance)};

    // One launcher per launcher file: the guard is named after the file, and this process holds
    // it until it ends.
    std::string guardName = program.ownPath;
    std::replace(guardName.begin(), guardName.end(), '\\', '_');
    CreateMutexA(nullptr, TRUE, guardName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        BringFirstLauncherForward(guardName);
        return -1;
    }

    if (!RegisterLauncherClass(instance)) {
        ShowLauncherError(instance, kFailedInitializing);
        return -1;
    }
    const std::string title = LoadText(instance, kTitle, 256);
    HWND window =
        CreateWindowExA(0, kClassName, title.c_str(), WS_POPUP | WS_VISIBLE,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance, const_cast<char*>(program.commandLine.c_str()));
    if (!window) {
        ShowLauncherError(instance, kFailedInitializing);
        return -1;
    }
    SetPropA(window, guardName.c_str(), reinterpret_cast<HANDLE>(-1));

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) == 1) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;  // whatever the quit message's code and the wizard's result
}

int LauncherMain(int wizardMode) {
    return RunLauncher(GetModuleHandleW(nullptr), CommandTail(GetCommandLineA()).c_str(),
                       wizardMode);
}

}  // namespace launcher
