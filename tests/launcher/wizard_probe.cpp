// A wizard library for the launchers' tests, built as "KVSETUPW.DLL" and "KVSETUPW64.DLL". Its
// SetupWizardProc appends to C:\Temp\wizard.txt how it was called, one line:
//   call|library file|parent's title ("-" with no parent window)|the parent is this thread's|
//   mode|command-line text|the process's command line
// (line feeds written as "\n"), then runs a worker thread that it joins before it returns, as
// the real wizard does. While C:\Temp\wizard.hold exists the worker waits (at most two minutes),
// so that a test can keep the wizard open. When the library is unloaded it appends
//   detach|the number of its threads still running
#include <WizardEntry.h>
#include <windows.h>
#include <winplat/module.h>
#include <winplat/paths.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::atomic<int> runningThreads{0};
HINSTANCE thisModule = nullptr;

void Record(const std::string& line) {
    if (auto file = winplat::MapPath(u"C:\\Temp\\wizard.txt"))
        std::ofstream(*file, std::ios::app | std::ios::binary) << line << "\n";
}

std::string Flat(std::string text) {
    for (size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\\n");
    return text;
}

void Work() {
    ++runningThreads;
    for (int i = 0;
         i < 12000 && GetFileAttributesW(u"C:\\Temp\\wizard.hold") != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    --runningThreads;
}

}  // namespace

WINPLAT_EXPORT int WINAPI SetupWizardProc(HWND parent, int mode, LPCSTR commandLine) {
    char library[MAX_PATH] = {};
    GetModuleFileNameA(thisModule, library, MAX_PATH);
    char title[256] = "-";
    bool ownThread = false;
    if (IsWindow(parent)) {
        GetWindowTextA(parent, title, sizeof title);
        ownThread = GetWindowThreadProcessId(parent, nullptr) == GetCurrentThreadId();
    }
    Record("call|" + std::string(library) + "|" + title + "|" + (ownThread ? "1" : "0") + "|" +
           std::to_string(mode) + "|" + Flat(commandLine ? commandLine : "-") + "|" +
           Flat(GetCommandLineA()));
    std::thread worker(Work);
    worker.join();
    return 1;
}

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) thisModule = instance;
    if (reason == DLL_PROCESS_DETACH) Record("detach|" + std::to_string(runningThreads.load()));
    return TRUE;
}
