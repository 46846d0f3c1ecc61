// The launcher program, built twice: Setup.exe passes the install mode to the wizard and
// Delete.exe the uninstall mode; everything else is this one core. Tests run the core in their
// own process for the branches that end before the launch, and the built programs for the rest.
#pragma once

#include <windows.h>

namespace launcher {

// WinMain: the single-instance guard, the window and its message loop; the launch itself runs
// from the loop. -1 when another launcher from the same file runs or the window could not be
// made, else 0.
int RunLauncher(HINSTANCE instance, LPCSTR commandLine, int wizardMode);

// The program's entry: RunLauncher with this program's instance and the text of its command
// line that follows the program's name.
int LauncherMain(int wizardMode);

}  // namespace launcher
