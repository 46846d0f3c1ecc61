// What the stand-in's entry points really do when no answer is scripted: they act on the
// sandbox's spooler, files, registry and on the machine record (SupportLibraryControl.h). Each
// operation gives its result and the error that SupGetLastError then reports.
#pragma once

#include <windows.h>

#include <SupportEntryPoints.h>

#include <optional>
#include <string>
#include <vector>

namespace kvpssup {

struct Outcome {
    int32_t result = 1;
    int32_t error = 0;
};

// Setup may go on for an administrator while the spooler runs (ERROR_ACCESS_DENIED or
// ERROR_SERVICE_NOT_ACTIVE otherwise).
Outcome CanSetup();
Outcome RequestRestart();

// Copies the package of the INF, with the files it names, into the package store.
Outcome StagePackage(const WCHAR* infPath);
// Stages the package and installs the model that the hardware ID names for every connected
// device with that ID: its files into the driver directory and the system folder, the driver,
// monitors, USB driver and print processor records, a printer on each device's port and the
// device entries.
Outcome UpdateDeviceDriver(const WCHAR* infPath, const WCHAR* hardwareId);
// Whether a device with the ID is connected. With a model, Plug and Play installs it from a
// staged package that brings the model for the ID, and it counts as present once installed.
bool DevicePresent(const WCHAR* model, const WCHAR* hardwareId);

// 1 removed, also when there was nothing to remove; 0 with kSupDriverInUse while one of the
// driver's printers is printing. Drivers of another OS (`osMajor` not 0) are never installed here.
Outcome RemoveDriver(const WCHAR* model, DWORD osMajor);
// 0 with kSupMonitorInUse while a printer uses one of its ports, unless the flags say "even if
// used" (0x80000).
Outcome RemoveMonitor(const WCHAR* monitor, DWORD flags);
Outcome RemoveUsbDriver(const FileSetRecord* record);
Outcome RemovePrintProcessor(const ProcessorRecord* record);
Outcome RemovePackage(const WCHAR* infFileName);
Outcome RemoveDeviceEntries(const WCHAR* id, bool isHardwareId);

// Whether one of the printer's jobs is being printed; none when the spooler has no such printer.
std::optional<bool> PrinterPrinting(const WCHAR* printer);
bool DriverInstalled(const WCHAR* name);
bool MonitorInstalled(const WCHAR* name);
std::vector<std::u16string> DriverPrinters(const WCHAR* driver);
std::vector<std::u16string> MonitorPorts(const WCHAR* monitor);
// The installed port monitor of that name, or the language monitor that an installed driver
// names with that file: its path in the system folder.
std::u16string MonitorPath(const WCHAR* monitor, const WCHAR* file);

// Option services, the spooler among them ("spooler": the machine record's state).
Outcome SetOptionService(const WCHAR* service, bool install);
Outcome StopService(const WCHAR* service);
Outcome StartService(const WCHAR* service);
std::vector<std::u16string> DependentServices(const WCHAR* service);

}  // namespace kvpssup
