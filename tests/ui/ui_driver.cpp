/*
 * Builds the DEVMODE records the user-interface tests hand to the driver, and sets up the fixture
 * that loads the driver. The fixture copies the built module into the sandbox, installs a printer
 * with that module as its configuration file, loads it and binds its entry points. Install can be
 * called again to reinstall the printer with other settings. Printer opens a handle on first use,
 * and that handle is closed again on every reinstall and when the fixture ends.
 */
#include "ui_driver.h"

#include <DevmodeDefaults.h>
#include <DevmodeMerge.h>

namespace ui_test {

JobDevmode Devmode(const std::function<void(JobDevmode&)>& change) {
    JobDevmode record{};
    // The signature is set after the defaults and before `change`, so a test can still overwrite
    // it. FillPublicDevmode runs last, so the public fields follow whatever the test changed.
    common::BuildDefaultDevmode(&record, nullptr, kPrinter);
    record.dmPrivate.signature = kDevmodeSignature;
    if (change) change(record);
    common::FillPublicDevmode(&record, nullptr, kPrinter);
    return record;
}

std::vector<BYTE> Bytes(const void* from, size_t size) {
    const auto* at = static_cast<const BYTE*>(from);
    return std::vector<BYTE>(at, at + size);
}

UiDriver::UiDriver() {
    // The module must be copied first, because Install points the printer's configuration file at
    // modulePath. Loading comes after installing.
    modulePath = winplat::control::InstallModule(XV20P_MODULE_DIR "/UI7XV20P.dll");
    Install();
    module = LoadLibraryW(modulePath.c_str());
    EXPECT_TRUE(BindUiDriverEntryPoints(module, api));
}

UiDriver::~UiDriver() {
    if (printer_) ClosePrinter(printer_);
    if (module) FreeLibrary(module);
}

void UiDriver::Install(const std::function<void(winplat::control::PrinterSetup&)>& change,
                       const JobDevmode* stored) {
    // The old handle belongs to the printer that is about to be replaced, so it is closed and
    // cleared before reinstalling.
    if (printer_) ClosePrinter(printer_);
    printer_ = nullptr;
    winplat::control::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver.name = kPrinter;
    setup.driver.configFile = modulePath;
    if (stored) setup.defaultDevmode = Bytes(stored, kTravellingDevmodeSize);
    if (change) change(setup);
    winplat::control::InstallPrinter(setup);
    // The printer data goes in as a binary printer value, and it can only be set once
    // InstallPrinter has created the printer.
    if (stored)
        winplat::control::SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY,
                                          Bytes(&stored->printerData, kPrinterDataSize));
}

HANDLE UiDriver::Printer() {
    // The handle is opened lazily. If opening fails, printer_ stays null and the next call tries
    // again.
    if (!printer_) OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer_, nullptr);
    return printer_;
}

}  // namespace ui_test
