// The printer "Brelk XV20P" in the sandbox, installed the way the setup would install it.
#pragma once

#include <string>

namespace printhost {

inline constexpr char16_t kPrinterName[] = u"Brelk XV20P";

// Installs the printer with its driver files from `moduleDir` unless it is there already;
// returns true when it had to install it. Throws std::runtime_error when a module is missing.
bool EnsurePrinterInstalled(const std::string& moduleDir);

}  // namespace printhost
