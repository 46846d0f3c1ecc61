// The printer "Brelk XV20P" in the sandbox, installed the way the setup would install it, with
// driver files kept the same as the build's, and the simulated printer behind its language
// monitor answering its user-interface driver.
#pragma once

#include <string>

namespace printhost {

inline constexpr char16_t kPrinterName[] = u"Brelk XV20P";

enum class Installation {
    Current,    // the printer was there with the build's driver files
    Installed,  // the printer was not there
    Refreshed,  // driver files were missing or differed from the build's, and were copied again
};

// Throws std::runtime_error naming the file and the system's reason when a module that the
// printer's installation (with `installing`), or printing on an installed printer, takes from
// `moduleDir` is not a file there.
void CheckModules(const std::string& moduleDir, bool installing);

// Makes the printer and its driver files from `moduleDir` current. Throws std::runtime_error
// when a module has not been built.
Installation EnsurePrinterInstalled(const std::string& moduleDir);
// Whether the printer is installed (by the package's Setup.exe, say) with its user-interface
// driver; changes none of its files. Windows' own libraries that a sandbox lacks are put in
// place from `moduleDir`.
bool UseInstalledPrinter(const std::string& moduleDir);

}  // namespace printhost
