// A program for the process tests. It writes to C:\Temp\probe.txt, one line each, its command
// line, its working folder and its arguments (joined by '|'), then ends with the exit code that
// follows "-exit" (0 without). With "-waitfor <path>" it first waits until that file exists;
// with "-mutex <name>" it creates that mutex and adds a line with the last error it got.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int exitCode = 0;
    std::string mutexLine;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string option = argv[i];
        if (option == "-exit") exitCode = std::atoi(argv[i + 1]);
        if (option == "-mutex" && CreateMutexA(nullptr, TRUE, argv[i + 1]))
            mutexLine = "\n" + std::to_string(GetLastError());
        if (option != "-waitfor") continue;
        const std::u16string file = winplat::FromUtf8(argv[i + 1]);
        for (int tries = 0; GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) {
            if (tries == 2000) return 99;  // 20 seconds: the test has given up
            usleep(10000);
        }
    }
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder)) return 98;
    std::string report = GetCommandLineA();
    report += "\n" + winplat::ToUtf8(winplat::ToWindowsPath(folder)) + "\n";
    for (int i = 1; i < argc; ++i) report += std::string(i > 1 ? "|" : "") + argv[i];
    report += mutexLine;
    HANDLE out = CreateFileW(u"C:\\Temp\\probe.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 97;
    WriteFile(out, report.data(), static_cast<DWORD>(report.size()), nullptr, nullptr);
    CloseHandle(out);
    return exitCode;
}
