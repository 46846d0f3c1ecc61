// The names that the support library's enumerations report: the printers that use a driver and
// the ports that a monitor serves. Each is asked twice, first for the size it needs, then with
// a buffer of that size; what comes back is read within the buffer, whatever it claims.
#pragma once

#include <string>
#include <vector>

#include "SupportLibrary.h"

namespace setup {

// The number the library reports when asked without a buffer.
int DriverPrinterCount(SupportLibrary& support, const WCHAR* model);
int MonitorPortCount(SupportLibrary& support, const WCHAR* monitor);

// The names, in the library's order; none when the buffer cannot be allocated.
std::vector<std::u16string> DriverPrinters(SupportLibrary& support, const WCHAR* model);
std::vector<std::u16string> MonitorPorts(SupportLibrary& support, const WCHAR* monitor);

}  // namespace setup
