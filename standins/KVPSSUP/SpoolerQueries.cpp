// What the stand-in tells of the machine and its spooler: whether setup may go on, what is
// installed, the printers of a driver and the ports of a monitor; and the restart it records.
#include <winplat/control/spooler.h>

#include <SupportLibraryControl.h>

#include <algorithm>
#include <exception>

#include "SandboxFiles.h"
#include "SandboxWork.h"

namespace kvpssup {
namespace {

namespace control = winplat::control;

// Null names become empty, so they match only empty names.
std::u16string_view Name(const WCHAR* name) {
    return name ? std::u16string_view(name) : std::u16string_view();
}

}  // namespace

// The administrator check comes first: a non-administrator gets ERROR_ACCESS_DENIED even when the
// spooler is stopped.
Outcome CanSetup() {
    const Machine machine = CurrentMachine();
    if (!machine.administrator) return {0, ERROR_ACCESS_DENIED};
    if (!machine.spoolerRunning) return {0, ERROR_SERVICE_NOT_ACTIVE};
    return {};
}

// Only counts the request in the machine record; each call adds one.
Outcome RequestRestart() {
    Machine machine = CurrentMachine();
    ++machine.restartsRequested;
    SetMachine(machine);
    return {};
}

// Only jobs in the Printing state count; queued ones do not. Any std::exception from listing the
// jobs gives none.
std::optional<bool> PrinterPrinting(const WCHAR* printer) {
    try {
        const auto jobs = control::Jobs(Name(printer));
        return std::any_of(jobs.begin(), jobs.end(), [](const auto& job) {
            return job.state == control::JobState::Printing;
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DriverInstalled(const WCHAR* name) {
    for (const auto& driver : control::Drivers())
        if (SameName(driver.name, Name(name))) return true;
    return false;
}

bool MonitorInstalled(const WCHAR* name) {
    for (const auto& monitor : control::Monitors())
        if (SameName(monitor.name, Name(name))) return true;
    return false;
}

std::vector<std::u16string> DriverPrinters(const WCHAR* driver) {
    std::vector<std::u16string> printers;
    for (const auto& printer : control::Printers())
        if (SameName(printer.driverName, Name(driver))) printers.push_back(printer.name);
    return printers;
}

// The ports of the first monitor with that name; when none matches, the list is empty.
std::vector<std::u16string> MonitorPorts(const WCHAR* monitor) {
    for (const auto& m : control::Monitors())
        if (SameName(m.name, Name(monitor))) return m.ports;
    return {};
}

// A port monitor's name is tried first. The second search compares `file` with the drivers'
// language monitor names and returns that name in the system folder. Empty means nothing matched.
std::u16string MonitorPath(const WCHAR* monitor, const WCHAR* file) {
    for (const auto& m : control::Monitors())
        if (SameName(m.name, Name(monitor))) return Join(SystemFolder(), m.file);
    for (const auto& driver : control::Drivers())
        if (!driver.monitorName.empty() && SameName(driver.monitorName, Name(file)))
            return Join(SystemFolder(), driver.monitorName);
    return {};
}

}  // namespace kvpssup
