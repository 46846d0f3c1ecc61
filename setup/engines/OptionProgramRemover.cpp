#include "OptionProgramRemover.h"

#include <functional>
#include <string>

#include "LocalBlocks.h"
#include "resources/UninstallEngineResources.h"
#include "engines/UninstallMain.h"
#include "WizardText.h"

namespace setup {
namespace {

std::u16string InSystemFolder(const WCHAR* systemFolder, const WCHAR* file) {
    return std::u16string(systemFolder) + u'\\' + file;
}

// The program's file, then each of its dependent files, in list order.
template <typename Action>
void ForEachFile(const WCHAR* systemFolder, const WCHAR* file, const WCHAR* dependFiles,
                 Action action) {
    action(InSystemFolder(systemFolder, file));
    for (const WCHAR* name = dependFiles; name && *name; name += lstrlenW(name) + 1)
        action(InSystemFolder(systemFolder, name));
}

// Deletes a file that exists, its read-only attribute cleared first; false when it stays.
bool DeleteNow(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteFileW(path.c_str()) != FALSE;
}

// Deletes a file, or leaves it for the next restart, which then becomes necessary.
void DeleteLater(CPrgSheet& sheet, const std::u16string& path) {
    if (DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    sheet.rebootFlag = 1;
    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

// How a run of the program with "-remove" went.
enum class RemoveRun {
    kSucceeded,   // it ended with exit code 0
    kFailed,      // it ended and reported a failure
    kNotStarted,  // `error` tells why
    kStopped,     // the sheet ended while the program ran
};

RemoveRun RunRemove(CPrgSheet& sheet, const std::u16string& program, DWORD& error) {
    std::u16string command = program + u" -remove";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    SetLastError(0);
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        error = GetLastError();
        return RemoveRun::kNotStarted;
    }
    const bool ended = sheet.WaitForProgram(process.hProcess);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ended) return RemoveRun::kStopped;
    return exitCode == 0 ? RemoveRun::kSucceeded : RemoveRun::kFailed;
}

// One option program, when its service is no longer used; `load` loads its entry again (the
// check loads other entries) and gives its program section.
int RemoveProgram(CUWzMain& controller, CPrgSheet& sheet, const WCHAR* serviceName,
                  const std::function<const OptionProgram&()>& load) {
    // The name lives in the reader's buffer, which the next read reuses.
    const std::u16string service = serviceName ? serviceName : u"";
    if (service.empty() || ServiceStillUsed(controller, service.c_str()) == 1) return 1;
    controller.progressPage.SetStatus(LoadText(kUninstallingOptionProgramString));
    const OptionProgram& program = load();
    WCHAR systemFolder[MAX_PATH] = {};
    if (GetSystemDirectoryW(systemFolder, MAX_PATH) == 0) return 1;
    return RemoveOptionUi(controller, sheet, service.c_str(), systemFolder, program.file,
                          program.dependFiles.files.c_str());
}

}  // namespace

int RemoveOptionPrograms(CUWzMain& controller, CPrgSheet& sheet, int m) {
    SetupDescription& description = controller.description;
    auto cancelled = [&] {
        controller.CheckCancelRequest();
        return controller.cancelFlag == 1;
    };
    auto driverProgram = [&](OptionProgram DriverEntry::*section) {
        return [&description, m, section]() -> const OptionProgram& {
            LoadDriverEntry(description, m);
            return description.driver.*section;
        };
    };
    if (cancelled()) return 0;
    int result = RemoveProgram(controller, sheet, PrinterOptionServiceName(description, m),
                               driverProgram(&DriverEntry::printerOption));
    if (cancelled()) return 0;
    result &= RemoveProgram(controller, sheet, LangMonOptionServiceName(description, m),
                            driverProgram(&DriverEntry::langMonOption));
    for (int j = 0; j < DriverPortMonitorCount(description, m); ++j) {
        if (cancelled()) return 0;
        result &= RemoveProgram(controller, sheet, PortMonOptionServiceName(description, m, j),
                                [&description, m, j]() -> const OptionProgram& {
                                    LoadPortMonitorEntry(description, m, j);
                                    return description.portMonitor.option;
                                });
    }
    // A failure ends the run with its text; a stop by the sheet's end is no failure to show.
    if (result != 1 && !controller.progressPage.Abandoned())
        controller.progressPage.SetStatus(LoadText(kOptionProgramNotRemovedString));
    return result;
}

int ServiceStillUsed(CUWzMain& controller, const WCHAR* service) {
    SetupDescription& description = controller.description;
    SupportLibrary& support = controller.support;
    auto names = [service](const OptionProgram& program) {
        return lstrcmpW(program.service, service) == 0;
    };
    for (int j = 0; j < DriverEntryCount(description); ++j) {
        LoadDriverEntry(description, j);
        const DriverEntry& driver = description.driver;
        if (names(driver.printerOption) &&
            support.SupIsDriverInstalled(driver.modelName.c_str(), 0) == 1)
            return 1;
        if (names(driver.langMonOption) &&
            support.SupQueryMonitor(driver.langMonName.c_str(), 1, driver.langMonFile, nullptr) ==
                1)
            return 1;
        for (int i = 0; i < DriverPortMonitorCount(description, j); ++i) {
            LoadPortMonitorEntry(description, j, i);
            const PortMonitorEntry& monitor = description.portMonitor;
            if (names(monitor.option) &&
                support.SupQueryMonitor(monitor.name.c_str(), 1, monitor.portMonFile, nullptr) == 1)
                return 1;
        }
    }
    return 0;
}

int RemoveOptionUi(CUWzMain& controller, CPrgSheet& sheet, const WCHAR* service,
                   const WCHAR* systemFolder, const WCHAR* file, const WCHAR* dependFiles) {
    const std::u16string program = InSystemFolder(systemFolder, file);
    DWORD error = 0;
    const RemoveRun run = RunRemove(sheet, program, error);
    // The run is cancelled: the program still runs and keeps its files.
    if (run == RemoveRun::kStopped) return 0;
    // A program that is there and cannot be started, or that reports a failure, fails the
    // removal; one that is no longer there is no error.
    const bool missing = run == RemoveRun::kNotStarted && error == ERROR_FILE_NOT_FOUND;
    const int result = run == RemoveRun::kSucceeded || missing ? 1 : 0;
    bool later = !missing;
    if (run != RemoveRun::kNotStarted)
        later = controller.support.SupSetOptionService(service, 0) == 1;
    if (!later) {
        // Any file that stays, the program too, sends all of them to the second try, which
        // leaves what is locked for the restart instead of in the system folder.
        bool complete = true;
        ForEachFile(systemFolder, file, dependFiles, [&](const std::u16string& path) {
            if (!DeleteNow(path)) complete = false;
        });
        if (complete) return result;
    }
    SleepFor(1000);
    ForEachFile(systemFolder, file, dependFiles,
                [&](const std::u16string& path) { DeleteLater(sheet, path); });
    return result;
}

}  // namespace setup
