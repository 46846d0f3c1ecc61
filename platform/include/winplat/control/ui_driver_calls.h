// The spooler's own calls of a printer's user-interface driver, for tests and tools to make as
// the spooler makes them (on a printer's events, a DEVMODE to convert, a job to schedule, a
// driver upgrade): each loads the driver from the printer's driver record for the call. Without
// a driver that can be loaded they answer FALSE with the reason as the last error.
#pragma once

#include <winplat/control/guard.h>

#include <winddiui.h>

#include <string>

namespace winplat::control {

BOOL SendPrinterEvent(const std::u16string& printer, INT event, DWORD flags) WINPLAT_VISIBLE;
BOOL ConvertDevmode(const std::u16string& printer, const DEVMODEW* in, DEVMODEW* out, LONG* needed,
                    DWORD mode) WINPLAT_VISIBLE;
BOOL QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level,
                        BYTE* attributes) WINPLAT_VISIBLE;
BOOL UpgradePrinter(const std::u16string& printer, DWORD level, BYTE* info) WINPLAT_VISIBLE;
BOOL QueryPrintEx(DEVQUERYPRINT_INFO* query) WINPLAT_VISIBLE;

}  // namespace winplat::control
