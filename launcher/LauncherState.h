// The program-wide values of a launcher run: what WinMain keeps for the window procedure, which
// does the launch from the message loop.
#pragma once

#include <windows.h>

#include <string>

namespace launcher {

// WM_LAUNCH: posted by WM_CREATE, so that the launch runs from the message loop.
inline constexpr UINT WM_LAUNCH = WM_USER + 0x1000;

struct Program {
    HINSTANCE instance = nullptr;
    std::string commandLine;  // the text that followed the program's name, as it came
    int wizardMode = 0;
    std::string ownPath;  // the launcher's full file name, at most 259 characters
};

Program& ThisProgram();

// The window procedure of the class "PembleSetupClass".
LRESULT CALLBACK LauncherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The launch (WM_LAUNCH): the OS check through the support library, then the wizard on the road
// the OS asks for; ends with a quit message.
void Launch(HWND window);

}  // namespace launcher
