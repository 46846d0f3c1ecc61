// A status-monitor program for the install engine's tests, built in two product
// versions (OPTION_PROBE_VERSION). It appends its command line and working
// folder, one line each, to C:\Temp\option_runs.txt.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <unistd.h>

#include <string>

WINPLAT_MODULE_VERSION =
    WinplatVersion(VFT_APP, {OPTION_PROBE_VERSION, 0, 0, 1}, {OPTION_PROBE_VERSION, 0, 0, 0});

int main() {
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder)) return 98;
    std::string report = std::string(GetCommandLineA()) + "\n" +
                         winplat::ToUtf8(winplat::ToWindowsPath(folder)) + "\n";
    CreateDirectoryW(u"C:\\Temp", nullptr);
    HANDLE out = CreateFileW(u"C:\\Temp\\option_runs.txt", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 97;
    SetFilePointer(out, 0, nullptr, FILE_END);
    WriteFile(out, report.data(), static_cast<DWORD>(report.size()), nullptr, nullptr);
    CloseHandle(out);
    return 3;  // the installer reads the exit code and does not use it
}
