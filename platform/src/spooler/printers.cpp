// Opening printers and reading their information and their driver's.
#include <winspool.h>
#include <winplat/strings.h>

#include <cstring>

#include "handles.h"
#include "info_block.h"
#include "store.h"
#include "store_files.h"

using namespace winplat::spooler;

namespace {

// The only environment name accepted. A null environment counts as this one.
constexpr char16_t kEnvironment[] = u"Windows x64";
// Returned as is by GetPrinterDriverDirectoryW; its sizeof counts the terminating zero.
constexpr char16_t kDriverDirectory[] = u"C:\\Windows\\System32\\spool\\drivers\\x64";

// The printer behind a live handle, or null with the last error set.
std::optional<PrinterRecord> PrinterOf(HANDLE hPrinter, std::string* folder = nullptr) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return std::nullopt;
    auto printer = LoadPrinter(handle->folder);
    if (!printer) SetLastError(ERROR_INVALID_HANDLE);  // removed while open
    // The folder is filled in even when the record has gone. A missing handle returns null without
    // setting any error here.
    if (folder) *folder = handle->folder;
    return printer;
}

// The stored default DEVMODE as far as its own sizes say it goes; none when it is shorter
// than its sizes or too short to state them.
std::vector<BYTE> DefaultDevmode(const std::string& folder) {
    std::vector<BYTE> devmode = LoadDevmode(folder).value_or(std::vector<BYTE>());
    // dmSize and dmDriverExtra both lie before dmFields, so a shorter buffer cannot state them.
    if (devmode.size() < offsetof(DEVMODEW, dmFields)) return {};
    WORD size, extra;
    // memcpy reads the WORDs without assuming the buffer is aligned.
    std::memcpy(&size, devmode.data() + offsetof(DEVMODEW, dmSize), sizeof size);
    std::memcpy(&extra, devmode.data() + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
    // For example, dmSize 220 with dmDriverExtra 16 makes 236. A stored file of 240 bytes is cut
    // to 236; one of 230 bytes yields no DEVMODE.
    size_t whole = size_t{size} + extra;
    // A dmSize smaller than the fixed part up to dmFields is refused, whatever the file holds.
    if (whole > devmode.size() || size < offsetof(DEVMODEW, dmFields)) return {};
    devmode.resize(whole);
    return devmode;
}

bool IsThisEnvironment(LPCWSTR environment) {
    // Compared without regard to ASCII case.
    return !environment || winplat::EqualIgnoringAsciiCase<char16_t>(environment, kEnvironment);
}

}  // namespace

WINPLAT_API BOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter,
                                     LPPRINTER_DEFAULTSW pDefault) {
    if (!phPrinter) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phPrinter = nullptr;
    StoreLock lock;  // the folder found is not taken away before its record is read
    // A null name is looked up as no printer and fails as an unknown name.
    auto folder = pPrinterName ? FindPrinter(pPrinterName) : std::nullopt;
    auto printer = folder ? LoadPrinter(*folder) : std::nullopt;
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    // A null pDefault or a zero DesiredAccess opens the printer for use only.
    ACCESS_MASK access =
        pDefault && pDefault->DesiredAccess ? pDefault->DesiredAccess : PRINTER_ACCESS_USE;
    // Administer access is refused at open, not at each later call that needs it.
    if ((access & PRINTER_ACCESS_ADMINISTER) && !printer->grantsAdminister) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *phPrinter = AddHandle(*folder, access);
    return TRUE;
}

WINPLAT_API BOOL WINAPI ClosePrinter(HANDLE hPrinter) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return FALSE;
    if (handle->job) AbortPrinter(hPrinter);  // a document left open is not printed
    return RemoveHandle(hPrinter);
}

WINPLAT_API BOOL WINAPI GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf,
                                    LPDWORD pcbNeeded) {
    std::string folder;
    auto printer = PrinterOf(hPrinter, &folder);
    if (!printer) return FALSE;
    switch (Level) {
        case 2: {
            PRINTER_INFO_2W info = {};
            info.Attributes = printer->attributes;
            info.Priority = 1;
            // Counts only jobs still printing. Reading them can abort jobs whose process has gone,
            // as PrintingJobs does.
            info.cJobs = static_cast<DWORD>(PrintingJobs(folder).size());
            // The fixed struct comes first. Each Add fills the pointer field at the given offset,
            // and Answer reports the size needed in pcbNeeded.
            InfoBlock block(&info, sizeof info);
            block.AddString(offsetof(PRINTER_INFO_2W, pPrinterName), printer->name);
            block.AddString(offsetof(PRINTER_INFO_2W, pPortName), printer->portName);
            block.AddString(offsetof(PRINTER_INFO_2W, pDriverName), printer->driver.name);
            // Empty when no DEVMODE is stored or when the stored one is shorter than its own sizes
            // state.
            block.AddBytes(offsetof(PRINTER_INFO_2W, pDevMode), DefaultDevmode(folder));
            block.AddString(offsetof(PRINTER_INFO_2W, pPrintProcessor), printer->printProcessor);
            block.AddString(offsetof(PRINTER_INFO_2W, pDatatype), printer->dataType);
            return block.Answer(pPrinter, cbBuf, pcbNeeded);
        }
        case 4: {
            PRINTER_INFO_4W info = {};
            info.Attributes = printer->attributes;
            InfoBlock block(&info, sizeof info);
            block.AddString(offsetof(PRINTER_INFO_4W, pPrinterName), printer->name);
            return block.Answer(pPrinter, cbBuf, pcbNeeded);
        }
        case 5: {
            PRINTER_INFO_5W info = {};
            info.Attributes = printer->attributes;
            // Fixed values in milliseconds, not read from the record.
            info.DeviceNotSelectedTimeout = 15000;
            info.TransmissionRetryTimeout = 45000;
            InfoBlock block(&info, sizeof info);
            block.AddString(offsetof(PRINTER_INFO_5W, pPrinterName), printer->name);
            block.AddString(offsetof(PRINTER_INFO_5W, pPortName), printer->portName);
            return block.Answer(pPrinter, cbBuf, pcbNeeded);
        }
        default:
            // Every level other than 2, 4 and 5 is refused, level 1 included.
            SetLastError(ERROR_INVALID_LEVEL);
            return FALSE;
    }
}

WINPLAT_API BOOL WINAPI GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level,
                                          LPBYTE pDriverInfo, DWORD cbBuf, LPDWORD pcbNeeded) {
    auto printer = PrinterOf(hPrinter);
    if (!printer) return FALSE;
    // The handle is checked first, then the environment, then the level; a call with several
    // faults reports the first one.
    if (!IsThisEnvironment(pEnvironment)) {
        SetLastError(ERROR_INVALID_ENVIRONMENT);
        return FALSE;
    }
    if (Level != 3) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const DriverRecord& driver = printer->driver;
    // A record with an empty driver name has no driver to describe.
    if (driver.name.empty()) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return FALSE;
    }
    DRIVER_INFO_3W info = {};
    // Version 3 matches the DRIVER_INFO_3W layout filled here.
    info.cVersion = 3;
    InfoBlock block(&info, sizeof info);
    block.AddString(offsetof(DRIVER_INFO_3W, pName), driver.name);
    block.AddString(offsetof(DRIVER_INFO_3W, pEnvironment), kEnvironment);
    block.AddString(offsetof(DRIVER_INFO_3W, pDriverPath), driver.driverPath);
    block.AddString(offsetof(DRIVER_INFO_3W, pDataFile), driver.dataFile);
    block.AddString(offsetof(DRIVER_INFO_3W, pConfigFile), driver.configFile);
    block.AddString(offsetof(DRIVER_INFO_3W, pHelpFile), driver.helpFile);
    block.AddStringList(offsetof(DRIVER_INFO_3W, pDependentFiles), driver.dependentFiles);
    block.AddString(offsetof(DRIVER_INFO_3W, pMonitorName), driver.monitorName);
    block.AddString(offsetof(DRIVER_INFO_3W, pDefaultDataType), driver.defaultDataType);
    return block.Answer(pDriverInfo, cbBuf, pcbNeeded);
}

WINPLAT_API BOOL WINAPI GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                                   LPBYTE pDriverDirectory, DWORD cbBuf,
                                                   LPDWORD pcbNeeded) {
    // Any non-empty server name is refused, even one that names this machine.
    if (pName && *pName) {
        SetLastError(ERROR_INVALID_NAME);  // only the local machine
        return FALSE;
    }
    if (!IsThisEnvironment(pEnvironment)) {
        SetLastError(ERROR_INVALID_ENVIRONMENT);
        return FALSE;
    }
    if (Level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    if (!pcbNeeded) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *pcbNeeded = sizeof kDriverDirectory;
    // A null buffer counts as too small, whatever cbBuf says.
    if (!pDriverDirectory || cbBuf < sizeof kDriverDirectory) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(pDriverDirectory, kDriverDirectory, sizeof kDriverDirectory);
    return TRUE;
}
