#include "WizardRoads.h"

#include <WizardEntry.h>

#include <array>

#include "LauncherState.h"
#include "LauncherStrings.h"

namespace launcher {
namespace {

constexpr WizardRoad kIn = WizardRoad::kInProcess;
constexpr WizardRoad kHost = WizardRoad::kWizardHost;

// By major code from 5: the 32-bit editions of Windows run the wizard in process, the 64-bit
// ones through the wizard host.
constexpr int kFirstMajor = 5;
constexpr std::array<WizardRoad, 20> kWizardBitnessTable = {
    kIn,    // 5 2000
    kIn,    // 6 XP
    kIn,    // 7 2003
    kHost,  // 8 XP64
    kHost,  // 9 200364
    kIn,    // 10 VISTA
    kHost,  // 11 VISTA64
    kIn,    // 12 2008
    kHost,  // 13 200864
    kIn,    // 14 Win7
    kHost,  // 15 Win764
    kHost,  // 16 2008R2
    kIn,    // 17 Win8
    kHost,  // 18 Win864
    kHost,  // 19 2012
    kIn,    // 20 Win81
    kHost,  // 21 Win8164
    kHost,  // 22 2012R2
    kIn,    // 23 Win10
    kHost,  // 24 Win1064
};

}  // namespace

std::optional<WizardRoad> RoadForOsCode(int osCode) {
    const int major = (osCode >> 8) & 0xFF;
    const int index = major - kFirstMajor;
    if (index < 0 || index >= static_cast<int>(kWizardBitnessTable.size())) return std::nullopt;
    return kWizardBitnessTable[static_cast<size_t>(index)];
}

void RunWizardInProcess(HWND window, const std::string& libraryPath) {
    const Program& program = ThisProgram();
    HMODULE wizard = LoadLibraryA(libraryPath.c_str());
    if (!wizard) {
        ShowLauncherError(program.instance, kFailedLoading);
        return;
    }
    auto entry = reinterpret_cast<SETUP_WIZARD_PROC>(GetProcAddress(wizard, kSetupWizardProcName));
    if (!entry) {
        ShowLauncherError(program.instance, kFailedLoading);
        FreeLibrary(wizard);
        return;
    }
    // The wizard runs modally on this thread, its windows owned by the launcher's; it has joined
    // its own threads when it returns, so the library can go. Its result is not used.
    entry(window, program.wizardMode, program.commandLine.c_str());
    FreeLibrary(wizard);
}

void StartWizardHost(const std::string& programPath) {
    const Program& program = ThisProgram();
    // The library's full path (the launcher's folder, its backslash kept) and the mode digit,
    // one line each; the launcher's own command line is not passed on.
    const std::string folder = program.ownPath.substr(0, program.ownPath.rfind('\\') + 1);
    std::string commandLine = folder + LoadText(program.instance, kWizardLibrary64, 260) + "\n" +
                              std::to_string(program.wizardMode);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process) != TRUE) {
        ShowLauncherError(program.instance, kFailedLoading);
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace launcher
