// The spooler's control calls: printers installed and changed in the store as an installer
// would, their printer data and write faults set, their jobs read back.
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/control/ui_driver_calls.h>
#include <winplat/paths.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "installed_store.h"
#include "store.h"
#include "store_files.h"
#include "ui_driver.h"

namespace winplat::control {
namespace {

// Maps a printer name to its folder in the store; an unknown name throws invalid_argument, so each
// call below that takes a name fails before touching the store.
std::string Folder(std::u16string_view printer) {
    auto folder = spooler::FindPrinter(printer);
    if (!folder) throw std::invalid_argument("no such printer");
    return *folder;
}

// Returns a copy of the folder's record for the caller to change and save back; an unreadable
// record throws runtime_error.
spooler::PrinterRecord Record(const std::string& folder) {
    auto record = spooler::LoadPrinter(folder);
    if (!record) throw std::runtime_error("unreadable printer record");
    return *record;
}

}  // namespace

// The first file installed becomes driverPath while that is empty, and every later one a dependent
// file, so the order of `files` decides which module is the driver: {"a.dll", "b.dll"} with no
// driverPath gives driverPath from a.dll and one dependent from b.dll. A missing file throws, and
// the files before it stay installed and added to setup.
void InstallDriverFiles(PrinterSetup& setup, const std::string& moduleDir,
                        const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        const std::filesystem::path file = std::filesystem::path(moduleDir) / name;
        if (!std::filesystem::exists(file))
            throw std::runtime_error("the module " + file.string() + " has not been built");
        const std::u16string installed = InstallModule(file.string());
        if (setup.driver.driverPath.empty())
            setup.driver.driverPath = installed;
        else
            setup.driver.dependentFiles.push_back(installed);
    }
}

// Keeps the store lock behind SpoolerLock's pointer, so the lock is held from the SpoolerLock's
// construction until its destruction.
struct SpoolerLock::Held {
    spooler::StoreLock lock;
};

SpoolerLock::SpoolerLock() : held_(std::make_unique<Held>()) {}
SpoolerLock::~SpoolerLock() = default;

// Copies the setup into a new record and writes it with ReplacePrinter. The callback stores the
// default DEVMODE and, only when printProcCaps is set, that structure's raw bytes as a REG_BINARY
// value; its false answer reports a failed write back to ReplacePrinter.
void InstallPrinter(const PrinterSetup& setup) {
    if (setup.name.empty()) throw std::invalid_argument("a printer needs a name");
    spooler::PrinterRecord record;
    record.name = setup.name;
    record.portName = setup.portName;
    record.printProcessor = setup.printProcessor;
    record.dataType = setup.dataType;
    record.attributes = setup.attributes;
    record.grantsAdminister = setup.grantsAdminister;
    record.driver = setup.driver;
    // The lock lasts to the end of the function, so it covers the initialise event sent to the
    // driver as well as the replacement.
    SpoolerLock lock;
    const std::string folder = spooler::ReplacePrinter(record, [&](const std::string& into) {
        if (!spooler::SaveDevmode(into, setup.defaultDevmode)) return false;
        if (!setup.printProcCaps) return true;
        const auto* caps = reinterpret_cast<const BYTE*>(&*setup.printProcCaps);
        return spooler::SaveValue(
            into, kPrintProcCapsValue,
            {REG_BINARY, std::vector<BYTE>(caps, caps + sizeof *setup.printProcCaps)});
    });
    if (folder.empty()) throw std::runtime_error("cannot install the printer");
    // As when a printer is added, its user-interface driver initialises it.
    if (!setup.driver.configFile.empty()) SendPrinterEvent(setup.name, PRINTER_EVENT_INITIALIZE, 0);
}

void RemovePrinter(std::u16string_view name) {
    spooler::RemovePrinter(name);
}

std::vector<PrinterSummary> Printers() {
    std::vector<PrinterSummary> printers;
    for (const auto& [folder, record] : spooler::LoadPrinters())
        printers.push_back({record.name, record.portName, record.driver.name});
    return printers;
}

void AddDriver(const DriverRecord& driver) {
    if (!spooler::SaveDriver(driver)) throw std::runtime_error("cannot store the driver");
}

std::vector<DriverRecord> Drivers() {
    return spooler::LoadDrivers();
}

bool RemoveDriver(std::u16string_view name) {
    return spooler::RemoveDriver(name);
}

void AddMonitor(const MonitorRecord& monitor) {
    if (!spooler::SaveMonitor(monitor)) throw std::runtime_error("cannot store the monitor");
}

std::vector<MonitorRecord> Monitors() {
    return spooler::LoadMonitors();
}

bool RemoveMonitor(std::u16string_view name) {
    return spooler::RemoveMonitor(name);
}

// Writes the bytes as the printer's default DEVMODE in its folder; an unknown printer throws
// through Folder.
void SetDefaultDevmode(std::u16string_view printer, const std::vector<BYTE>& devmode) {
    spooler::SaveDevmode(Folder(printer), devmode);
}

// Reads, changes and saves the record under one lock, so no other writer's change can land between
// Record and SavePrinter and be lost.
void SetPrinterAttributes(std::u16string_view printer, DWORD attributes) {
    SpoolerLock lock;
    std::string folder = Folder(printer);
    auto record = Record(folder);
    record.attributes = attributes;
    spooler::SavePrinter(record);
}

void SetGrantsAdminister(std::u16string_view printer, bool grants) {
    SpoolerLock lock;
    auto record = Record(Folder(printer));
    record.grantsAdminister = grants;
    spooler::SavePrinter(record);
}

void SetPrinterValue(std::u16string_view printer, std::u16string_view name, DWORD type,
                     const std::vector<BYTE>& bytes) {
    if (!spooler::SaveValue(Folder(printer), name, {type, bytes}))
        throw std::runtime_error("cannot store the value");
}

// Only the bytes come back, without the stored type; a missing value gives nullopt.
std::optional<std::vector<BYTE>> PrinterValue(std::u16string_view printer,
                                              std::u16string_view name) {
    auto value = spooler::LoadValue(Folder(printer), name);
    if (!value) return std::nullopt;
    return value->bytes;
}

// The faults go to faults.txt in the printer's folder, where LoadWriteFaults reads them.
void SetWriteFaults(std::u16string_view printer, const WriteFaults& faults) {
    spooler::SaveWriteFaults(Folder(printer), faults);
}

// LoadJobs aborts jobs whose writer has gone while it reads, so listing jobs can delete their
// records and spool files.
std::vector<JobRecord> Jobs(std::u16string_view printer) {
    return spooler::LoadJobs(Folder(printer));
}

// Finds the job by id and reads its output file through the host path that MapPath gives. An
// unmappable path or a file that cannot be opened returns empty bytes, while an unknown id throws.
std::vector<BYTE> JobOutput(std::u16string_view printer, DWORD jobId) {
    for (const auto& job : Jobs(printer)) {
        if (job.id != jobId) continue;
        auto path = MapPath(job.outputFile);
        // Read in one piece: job outputs are whole cards of megabytes.
        std::ifstream in(path.value_or(""), std::ios::binary | std::ios::ate);
        if (!in) return {};
        // Opening at the end makes tellg the file's size; the buffer is then cut to gcount, the
        // bytes actually read.
        std::vector<BYTE> bytes(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
        return bytes;
    }
    throw std::invalid_argument("no such job");
}

// Loads the printer's user-interface driver by name and calls DrvPrinterEvent with a writable copy
// of the name, because the entry takes a non-const string; FALSE when the driver or the entry is
// missing.
BOOL SendPrinterEvent(const std::u16string& printer, INT event, DWORD flags) {
    spooler::UserInterfaceDriver driver(printer);
    auto call = driver.Entry<PFN_DrvPrinterEvent>("DrvPrinterEvent");
    std::u16string name = printer;
    return call ? call(name.data(), event, flags, 0) : FALSE;
}

BOOL ConvertDevmode(const std::u16string& printer, const DEVMODEW* in, DEVMODEW* out, LONG* needed,
                    DWORD mode) {
    spooler::UserInterfaceDriver driver(printer);
    auto call = driver.Entry<PFN_DrvConvertDevMode>("DrvConvertDevMode");
    std::u16string name = printer;
    return call ? call(name.data(), const_cast<DEVMODEW*>(in), out, needed, mode) : FALSE;
}

// Here the driver is found from an open handle rather than from a name.
BOOL QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes) {
    spooler::UserInterfaceDriver driver(printer);
    auto call = driver.Entry<PFN_DrvQueryJobAttributes>("DrvQueryJobAttributes");
    return call ? call(printer, devmode, level, attributes) : FALSE;
}

// The printer's name only chooses the driver; DrvUpgradePrinter gets just the level and info.
BOOL UpgradePrinter(const std::u16string& printer, DWORD level, BYTE* info) {
    spooler::UserInterfaceDriver driver(printer);
    auto call = driver.Entry<PFN_DrvUpgradePrinter>("DrvUpgradePrinter");
    return call ? call(level, info) : FALSE;
}

// A null query is refused before its hPrinter is read to find the driver.
BOOL QueryPrintEx(DEVQUERYPRINT_INFO* query) {
    if (!query) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    spooler::UserInterfaceDriver driver(query->hPrinter);
    auto call = driver.Entry<PFN_DevQueryPrintEx>("DevQueryPrintEx");
    return call ? call(query) : FALSE;
}

}  // namespace winplat::control
