// The wizard host "KVSETUPW64.EXE" (not part of the package): the launchers start it on 64-bit
// Windows with the full path of "KVSETUPW64.DLL", a line feed and the wizard mode as its command
// line. It loads that library and calls its SetupWizardProc with a hidden window of its own,
// titled as the launchers' window, as the parent and that mode. Started without arguments, as
// the uninstall's RunOnce entry starts it after a restart (its command line then names just the
// program), it runs the "KVSETUPW64.DLL" of its own folder in uninstall mode. Its exit code is
// the wizard's result; 2 when the library cannot be loaded, 3 when it lacks the entry point, 4
// when the window cannot be made. Nobody waits for it (the launcher has ended), so the result
// also goes to standard error, after where the person's script left the wizard before its end
// (a button it could not press, a wait given up, the page it stopped on, a script left unused).
#include <WizardEntry.h>
#include <windows.h>
#include <winplat/control/user.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kClassName[] = "WizardHostWindow";

struct Request {
    std::string library;
    int mode = kWizardUninstall;
};

// Whether the command line names only this program, as Windows gives it to a program that a
// RunOnce value starts: its path, quoted or not, and no arguments.
bool OnlyThisProgram(std::string line, const std::string& own) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    return lstrcmpiA(line.c_str(), own.c_str()) == 0;
}

Request ReadCommandLine(const std::string& line) {
    const size_t feed = line.find('\n');
    if (feed != line.npos) return {line.substr(0, feed), std::atoi(line.c_str() + feed + 1)};
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    if (!line.empty() && !OnlyThisProgram(line, own)) return {line, kWizardUninstall};
    std::string folder = own;
    folder.erase(folder.rfind('\\') + 1);
    return {folder + "KVSETUPW64.DLL", kWizardUninstall};
}

HWND MakeParentWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassA(&windowClass)) return nullptr;
    return CreateWindowExA(0, kClassName, "SETUP Wizard", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           nullptr, nullptr);
}

// Tells on standard error where the wizard stopped when the script did not take it to its end,
// and then the wizard's result, which nobody waits to read.
void ReportEnd(int result) {
    auto failures = winplat::control::TakeModalFailures();
    for (const auto& unused : winplat::control::TakeUnusedScripts())
        failures.push_back("the script for the " + unused + " was not used");
    if (!failures.empty())
        std::fprintf(stderr, "KVSETUPW64.EXE: the wizard stopped before the script's end:\n");
    for (const auto& failure : failures) std::fprintf(stderr, "  %s\n", failure.c_str());
    std::fprintf(stderr, "KVSETUPW64.EXE: SetupWizardProc returned %d\n", result);
}

}  // namespace

int main() {
    const Request request = ReadCommandLine(GetCommandLineA());
    HMODULE wizard = LoadLibraryA(request.library.c_str());
    if (!wizard) return 2;
    auto entry = reinterpret_cast<SETUP_WIZARD_PROC>(GetProcAddress(wizard, kSetupWizardProcName));
    if (!entry) {
        FreeLibrary(wizard);
        return 3;
    }
    HWND parent = MakeParentWindow();
    if (!parent) {
        FreeLibrary(wizard);
        return 4;
    }
    winplat::control::SetStrictModal(true);
    const int result = entry(parent, request.mode, "");
    ReportEnd(result);
    FreeLibrary(wizard);
    DestroyWindow(parent);
    return result;
}
