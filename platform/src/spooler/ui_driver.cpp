/*
 * Each constructor looks up the printer's store folder and passes it to Load, which loads the
 * driver record's configuration file into module_; an unknown name or a missing driver sets the
 * last error instead.
 */
#include "ui_driver.h"

#include "handles.h"
#include "store.h"

namespace winplat::spooler {

UserInterfaceDriver::UserInterfaceDriver(HANDLE printer) {
    if (auto handle = FindHandle(printer)) Load(handle->folder);
}

UserInterfaceDriver::UserInterfaceDriver(std::u16string_view printerName) {
    if (auto folder = FindPrinter(printerName))
        Load(*folder);
    else
        SetLastError(ERROR_INVALID_PRINTER_NAME);
}

void UserInterfaceDriver::Load(const std::string& folder) {
    auto printer = LoadPrinter(folder);
    if (!printer || printer->driver.configFile.empty()) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return;
    }
    module_ = CallModule(printer->driver.configFile);
}

}  // namespace winplat::spooler
