// The wizard host "KVSETUPW64.EXE" (not part of the package): the launchers start it on 64-bit
// Windows with the full path of "KVSETUPW64.DLL", a line feed and the wizard mode as its command
// line. It loads that library and calls its SetupWizardProc with a hidden window of its own,
// titled as the launchers' window, as the parent and that mode. Started without arguments, as
// the uninstall's RunOnce entry starts it after a restart (its command line then names just the
// program), it runs the "KVSETUPW64.DLL" of its own folder in uninstall mode. Its exit code is
// the wizard's result; 2 when the library cannot be loaded, 3 when it lacks the entry point, 4
// when the window cannot be made.
#include <WizardEntry.h>
#include <windows.h>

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
    const int result = entry(parent, request.mode, "");
    FreeLibrary(wizard);
    DestroyWindow(parent);
    return result;
}
