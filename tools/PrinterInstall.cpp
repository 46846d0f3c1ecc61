#include "PrinterInstall.h"

#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>
#include <winspool.h>

#include <filesystem>
#include <iterator>

namespace printhost {

namespace {

// The rendering driver first; the colour filter module and the libraries it loads beside it.
const char* const kModules[] = {"GD7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll", "IPXV20P.dll",
                                "QMXV20P.dll"};

bool PrinterExists() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, nullptr)) return false;
    ClosePrinter(printer);
    return true;
}

bool ModulesInstalled() {
    const auto dir = winplat::MapPath(std::u16string_view(winplat::control::kDriverDirectory));
    if (!dir) return false;
    for (const char* name : kModules)
        if (!std::filesystem::exists(std::filesystem::path(*dir) / name)) return false;
    return true;
}

}  // namespace

bool EnsurePrinterInstalled(const std::string& moduleDir) {
    if (PrinterExists() && ModulesInstalled()) return false;
    winplat::control::PrinterSetup setup;
    setup.name = kPrinterName;
    setup.driver.name = kPrinterName;
    setup.driver.defaultDataType = u"RAW";
    winplat::control::InstallDriverFiles(setup, moduleDir,
                                         {std::begin(kModules), std::end(kModules)});
    winplat::control::InstallPrinter(setup);
    return true;
}

}  // namespace printhost
