// Removing what an install left: drivers with their printers and files, port monitors, USB
// drivers, print processors, staged packages and device entries.
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <SupportLibraryControl.h>

#include <algorithm>

#include "DriverPackage.h"
#include "SandboxFiles.h"
#include "SandboxWork.h"

namespace kvpssup {
namespace {

namespace control = winplat::control;

// Bit of the caller's flags that lets RemoveMonitor go on while a printer still uses one of the
// monitor's ports; other bits are ignored there.
constexpr DWORD kEvenIfUsed = 0x80000;

// Every file a driver record names: its dependent files as listed, then the driver, config, data
// and help files when not empty. Duplicates stay; a second delete of the same file finds nothing.
std::vector<std::u16string> FilesOf(const control::DriverRecord& d) {
    std::vector<std::u16string> files = d.dependentFiles;
    for (const auto* file : {&d.driverPath, &d.configFile, &d.dataFile, &d.helpFile})
        if (!file->empty()) files.push_back(*file);
    return files;
}

// Deletes the removed driver's files and language monitor that no remaining driver names.
void DeleteUnsharedFiles(const control::DriverRecord& removed) {
    // Read after the caller removed the driver record, so the list holds only the drivers that
    // stay. A file survives when any of them names it with the same string, ASCII case ignored.
    const auto remaining = control::Drivers();
    const auto named = [&](const std::u16string& file) {
        return std::any_of(remaining.begin(), remaining.end(), [&](const auto& d) {
            const auto files = FilesOf(d);
            return std::any_of(files.begin(), files.end(),
                               [&](const auto& f) { return SameName(f, file); });
        });
    };
    for (const auto& file : FilesOf(removed))
        if (!named(file)) DeleteIfPresent(file);
    const bool monitorShared = std::any_of(remaining.begin(), remaining.end(), [&](const auto& d) {
        return SameName(d.monitorName, removed.monitorName);
    });
    // An empty name would match every driver without a language monitor, so it is ruled out here.
    // The monitor's file is its name in the system folder.
    if (!removed.monitorName.empty() && !monitorShared)
        DeleteIfPresent(Join(SystemFolder(), removed.monitorName));
}

}  // namespace

// Any osMajor other than 0 is a success with nothing done. Printers go all or none: one printing
// printer stops the removal before anything is touched.
Outcome RemoveDriver(const WCHAR* model, DWORD osMajor) {
    if (!model) return {0, ERROR_INVALID_PARAMETER};
    if (osMajor != 0) return {};
    // No print starts on the printers between the look at their jobs and their removal.
    control::SpoolerLock lock;
    std::vector<std::u16string> printers;
    for (const auto& p : control::Printers())
        if (SameName(p.driverName, model)) printers.push_back(p.name);
    const auto printing = [](const auto& printer) {
        return PrinterPrinting(printer.c_str()).value_or(false);
    };
    if (std::any_of(printers.begin(), printers.end(), printing)) return {0, kSupDriverInUse};
    for (const auto& printer : printers) control::RemovePrinter(printer);
    // Several records may carry the model's name, and each pass reads the driver list anew. With
    // two such records sharing a file, the first pass keeps it, since the second still names it,
    // and the second pass deletes it.
    for (const auto& driver : control::Drivers()) {
        if (!SameName(driver.name, model)) continue;
        control::RemoveDriver(driver.name);
        DeleteUnsharedFiles(driver);
    }
    return {};
}

// Every monitor of that name is checked and removed in turn; with no match the result is success.
// A monitor is in use when any printer's port name equals one of its ports.
Outcome RemoveMonitor(const WCHAR* monitor, DWORD flags) {
    if (!monitor) return {0, ERROR_INVALID_PARAMETER};
    for (const auto& m : control::Monitors()) {
        if (!SameName(m.name, monitor)) continue;
        const auto printers = control::Printers();
        const bool used = std::any_of(printers.begin(), printers.end(), [&](const auto& p) {
            return std::any_of(m.ports.begin(), m.ports.end(),
                               [&](const auto& port) { return SameName(port, p.portName); });
        });
        if (used && !(flags & kEvenIfUsed)) return {0, kSupMonitorInUse};
        control::RemoveMonitor(m.name);
        DeleteIfPresent(Join(SystemFolder(), m.file));
    }
    return {};
}

// Only the record's file matters; a null record or an empty file name is invalid.
Outcome RemoveUsbDriver(const FileSetRecord* record) {
    if (!record || !record->file || !*record->file) return {0, ERROR_INVALID_PARAMETER};
    DeleteIfPresent(Join(kUsbDriverFolder, record->file));
    return {};
}

Outcome RemovePrintProcessor(const ProcessorRecord* record) {
    if (!record || !record->processorFile || !*record->processorFile)
        return {0, ERROR_INVALID_PARAMETER};
    DeleteIfPresent(Join(kPrintProcessorFolder, record->processorFile));
    return {};
}

// A package lives in a folder named after its INF, with the INF inside: for a.inf, the store's
// a.inf folder holding a.inf. The listed files go first, then the INF, then the folder, which
// RemoveDirectoryW removes only when empty. The staged entry is dropped either way, and an
// unstaged name succeeds unchanged.
Outcome RemovePackage(const WCHAR* infFileName) {
    if (!infFileName) return {0, ERROR_INVALID_PARAMETER};
    Machine machine = CurrentMachine();
    auto& staged = machine.stagedPackages;
    const auto found = std::find_if(staged.begin(), staged.end(),
                                    [&](const auto& inf) { return SameName(inf, infFileName); });
    if (found == staged.end()) return {};
    const std::u16string folder = Join(kPackageStore, *found);
    const std::u16string inf = Join(folder, *found);
    if (const auto package = ReadDriverPackage(inf.c_str()))
        for (const auto& file : package->Files()) DeleteIfPresent(Join(folder, file));
    DeleteIfPresent(inf);
    RemoveDirectoryW(folder.c_str());
    staged.erase(found);
    SetMachine(machine);
    return {};
}

// The machine record is written back only when at least one entry matched. Every match on the
// chosen ID is removed.
Outcome RemoveDeviceEntries(const WCHAR* id, bool isHardwareId) {
    if (!id) return {0, ERROR_INVALID_PARAMETER};
    Machine machine = CurrentMachine();
    auto& entries = machine.deviceEntries;
    const auto removed = std::remove_if(entries.begin(), entries.end(), [&](const Device& d) {
        return SameName(isHardwareId ? d.hardwareId : d.deviceId, id);
    });
    if (removed == entries.end()) return {0, ERROR_NOT_FOUND};
    entries.erase(removed, entries.end());
    SetMachine(machine);
    return {};
}

}  // namespace kvpssup
