// A status-monitor program for the wizard's tests, built in two product versions
// (OPTION_PROBE_VERSION). It appends its command line and working folder, one line each, to
// C:\Temp\option_runs.txt. With "-install" it exits with 3, which the installer reads and does
// not use. With "-remove" it first waits while C:\Temp\option.hold exists, at most the
// milliseconds that file holds (two minutes when it holds no number), so that a test can keep it
// running; then it exits with the number that C:\Temp\option_remove.txt holds, 0 when there is
// no such file.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

WINPLAT_MODULE_VERSION =
    WinplatVersion(VFT_APP, {OPTION_PROBE_VERSION, 0, 0, 1}, {OPTION_PROBE_VERSION, 0, 0, 0});

namespace {

bool Exists(const WCHAR* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The number a file of the sandbox holds, or `otherwise`.
int NumberIn(const WCHAR* path, int otherwise) {
    auto file = winplat::MapPath(path);
    std::ifstream in(file ? *file : std::string());
    int number = 0;
    return in >> number ? number : otherwise;
}

int RemoveExitCode() {
    const int hold = NumberIn(u"C:\\Temp\\option.hold", 120000);
    for (int i = 0; i < hold / 10 && Exists(u"C:\\Temp\\option.hold"); ++i) Sleep(10);
    return NumberIn(u"C:\\Temp\\option_remove.txt", 0);
}

}  // namespace

int main() {
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder)) return 98;
    const std::string commandLine = GetCommandLineA();
    std::string report =
        commandLine + "\n" + winplat::ToUtf8(winplat::ToWindowsPath(folder)) + "\n";
    CreateDirectoryW(u"C:\\Temp", nullptr);
    HANDLE out = CreateFileW(u"C:\\Temp\\option_runs.txt", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 97;
    SetFilePointer(out, 0, nullptr, FILE_END);
    WriteFile(out, report.data(), static_cast<DWORD>(report.size()), nullptr, nullptr);
    CloseHandle(out);
    const std::string remove = " -remove";
    if (commandLine.size() > remove.size() &&
        commandLine.compare(commandLine.size() - remove.size(), remove.size(), remove) == 0)
        return RemoveExitCode();
    return 3;
}
