// The printer's language monitor: the module that the printer's driver names as its monitor,
// loaded from the system directory for each question, which answers the printer-data values
// that the printer's store does not hold by asking the printer on the printer's port.
#pragma once

#include <windows.h>

#include <string>

#include "store.h"

namespace winplat::spooler {

// GetPrinterDataW's answer from the monitor: ERROR_SUCCESS with the answer copied and its size in
// *needed, ERROR_MORE_DATA with the size when `size` is too small, the monitor's error when it
// fails, ERROR_FILE_NOT_FOUND when the printer has no monitor that can be loaded.
DWORD AskPrinterMonitor(const PrinterRecord& printer, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                        DWORD size, LPDWORD needed);

}  // namespace winplat::spooler
