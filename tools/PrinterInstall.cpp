#include "PrinterInstall.h"

#include <windows.h>
#include <SimulatedPrinterSetup.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace printhost {

namespace {

namespace fs = std::filesystem;

// The rendering driver first; the user-interface driver, the colour filter module and the
// libraries it loads beside it, and the colour profiles its defaults name.
const char* const kModules[] = {
    "GD7XV20P.dll", "UI7XV20P.dll", "CFXV20P.dll",  "CMXV20P.dll",
    "IPXV20P.dll",  "QMXV20P.dll",  "XV20P-00.icc", "sRGB_IEC61966-2-1_black_scaled.icc"};

// What the sandbox holds of the printer: nothing, a record that names no user-interface driver
// (as one set up by an older print host, whose jobs could not get their settings from the
// driver), or a record that names it.
enum class PrinterRecord { None, WithoutUserInterface, Complete };

PrinterRecord FindPrinterRecord() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, nullptr))
        return PrinterRecord::None;
    DWORD needed = 0;
    GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
    std::vector<BYTE> record(needed);
    const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(record.data());
    const bool named = needed >= sizeof(DRIVER_INFO_3W) &&
                       GetPrinterDriverW(printer, nullptr, 3, record.data(), needed, &needed) &&
                       driver->pConfigFile && *driver->pConfigFile;
    ClosePrinter(printer);
    return named ? PrinterRecord::Complete : PrinterRecord::WithoutUserInterface;
}

// Compared a block at a time: every run of the print host compares the modules it installed.
bool SameContents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    constexpr std::streamsize kBlock = 1 << 16;
    std::vector<char> left(kBlock), right(kBlock);
    while (x && y) {
        x.read(left.data(), kBlock);
        y.read(right.data(), kBlock);
        if (x.gcount() != y.gcount() ||
            !std::equal(left.begin(), left.begin() + x.gcount(), right.begin()))
            return false;
    }
    return x.eof() && y.eof();
}

// The printer's module of the system folder: the language monitor with the simulated printer
// behind it. Beside it lies Windows' own common property-sheet library, which the
// user-interface driver's sheets run in.
const char* const kSystemModules[] = {"XV20PLM.dll"};
const char* const kWindowsModules[] = {"compstui.dll"};
constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\System32";

bool FolderCurrent(const std::string& moduleDir, std::u16string_view folder,
                   std::span<const char* const> names) {
    const auto dir = winplat::MapPath(folder);
    if (!dir) return false;
    for (const char* name : names)
        if (!SameContents(fs::path(moduleDir) / name, fs::path(*dir) / name)) return false;
    return true;
}

bool ModulesCurrent(const std::string& moduleDir) {
    return FolderCurrent(moduleDir, winplat::control::kDriverDirectory, kModules) &&
           FolderCurrent(moduleDir, kSystemDirectory, kSystemModules);
}

// A sandbox is a Windows without the libraries that Windows brings: they are put in place
// whether the printer is installed by the print host or by the package's Setup.exe.
void EnsureWindowsModules(const std::string& moduleDir) {
    if (FolderCurrent(moduleDir, kSystemDirectory, kWindowsModules)) return;
    for (const char* name : kWindowsModules)
        winplat::control::InstallModule(moduleDir + "/" + name, kSystemDirectory);
}

}  // namespace

namespace {

// Each of `names` a file of the module folder.
void CheckModuleFiles(const std::string& moduleDir, std::span<const char* const> names) {
    std::error_code ec;
    const fs::file_status folder = fs::status(moduleDir, ec);
    if (ec) throw std::runtime_error(moduleDir + ": " + ec.message());
    if (!fs::is_directory(folder)) throw std::runtime_error(moduleDir + ": Not a directory");
    for (const char* name : names) {
        const fs::path path = fs::path(moduleDir) / name;
        const fs::file_status status = fs::status(path, ec);
        if (ec) throw std::runtime_error(path.string() + ": " + ec.message());
        if (!fs::is_regular_file(status)) throw std::runtime_error(path.string() + ": not a file");
    }
}

}  // namespace

void CheckModules(const std::string& moduleDir, bool installing) {
    CheckModuleFiles(moduleDir, kWindowsModules);
    if (!installing) return;
    CheckModuleFiles(moduleDir, kSystemModules);
    CheckModuleFiles(moduleDir, kModules);
}

// Both hold the spooler's lock from the look at what is installed to the last change, so that
// print hosts started together decide one after the other, and none installs over another's.
bool UseInstalledPrinter(const std::string& moduleDir) {
    winplat::control::SpoolerLock lock;
    if (FindPrinterRecord() != PrinterRecord::Complete) return false;
    EnsureWindowsModules(moduleDir);
    return true;
}

Installation EnsurePrinterInstalled(const std::string& moduleDir) {
    winplat::control::SpoolerLock lock;
    EnsureWindowsModules(moduleDir);
    const PrinterRecord found = FindPrinterRecord();
    const bool exists = found != PrinterRecord::None;
    const bool recordCurrent = found == PrinterRecord::Complete;
    if (recordCurrent && ModulesCurrent(moduleDir)) return Installation::Current;
    for (const char* name : kSystemModules)
        winplat::control::InstallModule(moduleDir + "/" + name, kSystemDirectory);
    winplat::control::PrinterSetup setup;
    setup.name = kPrinterName;
    setup.attributes = PRINTER_ATTRIBUTE_LOCAL;  // printed jobs are not kept
    setup.driver.name = kPrinterName;
    setup.driver.defaultDataType = u"RAW";
    setup.driver.monitorName = monitor::kMonitorModule;
    winplat::control::InstallDriverFiles(setup, moduleDir,
                                         {std::begin(kModules), std::end(kModules)});
    setup.driver.configFile =
        std::u16string(winplat::control::kDriverDirectory) + u"\\UI7XV20P.dll";
    if (recordCurrent) return Installation::Refreshed;
    winplat::control::InstallPrinter(setup);
    return exists ? Installation::Refreshed : Installation::Installed;
}

}  // namespace printhost
