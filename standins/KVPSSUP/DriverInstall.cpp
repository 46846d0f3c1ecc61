// Staging driver packages and installing them for the devices of the simulated Plug and Play bus.
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/strings.h>

#include <SupportLibraryControl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "DriverPackage.h"
#include "SandboxFiles.h"
#include "SandboxWork.h"

namespace kvpssup {
namespace {

namespace control = winplat::control;

// Each staged package gets its own folder under kPackageStore, named after its INF file; the INF
// itself is copied there as well.
std::u16string StagedFolder(std::u16string_view infName) {
    return Join(kPackageStore, infName);
}

// Collects every connected device whose hardware ID matches under SameName; there may be several,
// and each is later installed in turn.
std::vector<Device> ConnectedWith(const Machine& machine, std::u16string_view hardwareId) {
    std::vector<Device> devices;
    for (const auto& device : machine.connected)
        if (SameName(device.hardwareId, hardwareId)) devices.push_back(device);
    return devices;
}

// Copies the files into the folder; the first failure's error, else 0.
int32_t CopyAll(const std::u16string& from, const std::u16string& to,
                const std::vector<std::u16string>& files) {
    for (const auto& file : files)
        if (int32_t error = CopyBetween(from, to, file)) return error;
    return 0;
}

std::vector<std::u16string> DriverFiles(const PackageModel& m) {
    std::vector<std::u16string> files;
    // Empty names are skipped, so a model without a help file copies nothing for it; dependent
    // files are added as listed.
    for (const auto* file : {&m.driverFile, &m.configFile, &m.dataFile, &m.helpFile})
        if (!file->empty()) files.push_back(*file);
    files.insert(files.end(), m.dependentFiles.begin(), m.dependentFiles.end());
    return files;
}

std::u16string InDriverDirectory(const std::u16string& file) {
    // An empty name stays empty and does not become the bare driver directory.
    return file.empty() ? file : Join(control::kDriverDirectory, file);
}

control::DriverRecord DriverOf(const PackageModel& m) {
    control::DriverRecord d;
    d.name = m.name;
    d.driverPath = InDriverDirectory(m.driverFile);
    d.configFile = InDriverDirectory(m.configFile);
    d.dataFile = InDriverDirectory(m.dataFile);
    d.helpFile = InDriverDirectory(m.helpFile);
    for (const auto& file : m.dependentFiles) d.dependentFiles.push_back(InDriverDirectory(file));
    d.monitorName = m.languageMonitor;
    d.defaultDataType = m.defaultDataType.empty() ? u"RAW" : m.defaultDataType;
    return d;
}

// A printer counts only when both its driver name and its port match; the same driver on another
// port does not count.
bool HasPrinterOn(const PackageModel& m, std::u16string_view port) {
    const auto printers = control::Printers();
    return std::any_of(printers.begin(), printers.end(), [&](const auto& p) {
        return SameName(p.driverName, m.name) && SameName(p.portName, port);
    });
}

// A name for a new printer of the model: the model's name, then "<model> (Copy 2)", "<model>
// (Copy 3)" ...
std::u16string FreePrinterName(const PackageModel& m) {
    const auto printers = control::Printers();
    const auto taken = [&](const std::u16string& name) {
        return std::any_of(printers.begin(), printers.end(),
                           [&](const auto& p) { return SameName(p.name, name); });
    };
    std::u16string name = m.name;
    // Example: when the model's name and "<model> (Copy 2)" are both taken, the loop tries 3 and
    // returns "<model> (Copy 3)".
    for (int copy = 2; taken(name); ++copy)
        name = m.name + u" (Copy " + winplat::FromUtf8(std::to_string(copy)) + u")";
    return name;
}

void AddMonitorPorts(const NamedFile& monitor, const std::vector<Device>& devices) {
    control::MonitorRecord record{monitor.name, monitor.file, {}};
    // The ports the monitor already has are kept, so adding it again for new devices does not drop
    // the earlier ones.
    for (const auto& old : control::Monitors())
        if (SameName(old.name, monitor.name)) record.ports = old.ports;
    for (const auto& device : devices) {
        const bool known =
            std::any_of(record.ports.begin(), record.ports.end(),
                        [&](const auto& port) { return SameName(port, device.port); });
        // Each device's port enters the list once, even when several devices share it.
        if (!known) record.ports.push_back(device.port);
    }
    control::AddMonitor(record);
}

Outcome InstallFiles(const std::u16string& from, const PackageModel& m) {
    // Driver files go to the driver directory, the language and port monitors to the system
    // folder, and the USB driver and print processor to their own folders. The first copy that
    // fails stops all later ones.
    const std::u16string system = SystemFolder();
    int32_t error = CopyAll(from, control::kDriverDirectory, DriverFiles(m));
    if (!error && !m.languageMonitor.empty()) error = CopyBetween(from, system, m.languageMonitor);
    if (!error && m.portMonitor) error = CopyBetween(from, system, m.portMonitor->file);
    if (!error && !m.usbDriver.empty()) error = CopyBetween(from, kUsbDriverFolder, m.usbDriver);
    if (!error && m.printProcessor)
        error = CopyBetween(from, kPrintProcessorFolder, m.printProcessor->file);
    return error ? Outcome{0, error} : Outcome{};
}

Outcome InstallForDevices(const DriverPackage& staged, const PackageModel& m,
                          const std::vector<Device>& devices) {
    // Held from the copy of the driver files to the last printer: another installer waits.
    control::SpoolerLock lock;
    const Outcome copied = InstallFiles(staged.folder, m);
    // A failed copy returns before any driver, monitor or printer is registered.
    if (!copied.result) return copied;
    try {
        const control::DriverRecord driver = DriverOf(m);
        control::AddDriver(driver);
        if (m.portMonitor) AddMonitorPorts(*m.portMonitor, devices);
        for (const auto& device : devices) {
            if (HasPrinterOn(m, device.port)) continue;  // installed before: it stays as it is
            control::PrinterSetup printer;
            // The name is chosen anew for each device from the current printer list.
            printer.name = FreePrinterName(m);
            printer.portName = device.port;
            if (m.printProcessor) printer.printProcessor = m.printProcessor->name;
            printer.attributes = PRINTER_ATTRIBUTE_LOCAL;
            printer.driver = driver;
            control::InstallPrinter(printer);
        }
    } catch (const std::exception&) {
        // Any standard exception from the spooler calls becomes ERROR_CANT_ACCESS_FILE. Drivers or
        // printers added before the exception are not removed, and the device entries below are
        // not written.
        return {0, ERROR_CANT_ACCESS_FILE};
    }
    // Device entries are recorded only after every printer has been set up, and each device only
    // once.
    Machine machine = CurrentMachine();
    for (const auto& device : devices)
        if (std::find(machine.deviceEntries.begin(), machine.deviceEntries.end(), device) ==
            machine.deviceEntries.end())
            machine.deviceEntries.push_back(device);
    SetMachine(machine);
    return {};
}

std::optional<DriverPackage> StagedPackage(std::u16string_view infName) {
    return ReadDriverPackage(Join(StagedFolder(infName), infName).c_str());
}

}  // namespace

Outcome StagePackage(const WCHAR* infPath) {
    // A null path, or one whose attributes cannot be read, counts as not found before any parsing.
    if (!infPath || GetFileAttributesW(infPath) == INVALID_FILE_ATTRIBUTES)
        return {0, ERROR_FILE_NOT_FOUND};
    const auto package = ReadDriverPackage(infPath);
    // An INF that yields no model is rejected as a bad format.
    if (!package) return {0, ERROR_BAD_FORMAT};
    std::vector<std::u16string> files = package->Files();
    // The INF travels with the files it names, so StagedPackage can later read it from the store.
    files.push_back(package->infName);
    if (int32_t error = CopyAll(package->folder, StagedFolder(package->infName), files))
        return {0, error};
    Machine machine = CurrentMachine();
    const auto& staged = machine.stagedPackages;
    // Staging the same INF name again copies its files again but lists the name only once.
    if (std::none_of(staged.begin(), staged.end(),
                     [&](const auto& inf) { return SameName(inf, package->infName); })) {
        machine.stagedPackages.push_back(package->infName);
        SetMachine(machine);
    }
    return {};
}

Outcome UpdateDeviceDriver(const WCHAR* infPath, const WCHAR* hardwareId) {
    const Outcome stagedNow = StagePackage(infPath);
    if (!stagedNow.result) return stagedNow;
    // The package is read again from its staged copy, so its folder is the store folder and not
    // the original location.
    const auto staged = StagedPackage(ReadDriverPackage(infPath)->infName);
    // A null hardware ID is looked up as an empty one.
    const PackageModel* model = staged ? staged->ModelFor(hardwareId ? hardwareId : u"") : nullptr;
    if (!model) return {0, ERROR_NOT_FOUND};
    const auto devices = ConnectedWith(CurrentMachine(), model->hardwareId);
    // A model with no connected device is not installed.
    if (devices.empty()) return {0, ERROR_DEVICE_NOT_CONNECTED};
    return InstallForDevices(*staged, *model, devices);
}

bool DevicePresent(const WCHAR* model, const WCHAR* hardwareId) {
    const Machine machine = CurrentMachine();
    const auto devices = ConnectedWith(machine, hardwareId ? hardwareId : u"");
    if (devices.empty()) return false;
    // Without a model name, any connected device of the hardware ID is enough. With a name, a
    // staged package must name that model for the first such device, and finding it installs the
    // driver for all of them.
    if (!model) return true;
    for (const auto& inf : machine.stagedPackages) {
        const auto staged = StagedPackage(inf);
        const PackageModel* found = staged ? staged->ModelFor(devices.front().hardwareId) : nullptr;
        // The first staged package whose model matches decides the result; later packages are not
        // tried, even when this install fails.
        if (found && SameName(found->name, model))
            return InstallForDevices(*staged, *found, devices).result == 1;
    }
    return false;
}

}  // namespace kvpssup
