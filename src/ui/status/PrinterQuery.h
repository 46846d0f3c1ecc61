// One printer-data query of the printer's monitor: open the printer by name with full access,
// ask for the value, close it again. The status link's only way to the printer.
#pragma once

#include <windows.h>

#include <optional>

namespace ui {

// The answered size when the monitor answers with ERROR_SUCCESS; none when the printer cannot be
// opened or the query fails (an answer larger than `size` included).
std::optional<DWORD> QueryPrinter(LPCWSTR printerName, LPCWSTR valueName, void* buffer, DWORD size);

// A command: a query whose answer is not read. False only when the printer cannot be opened.
bool SendPrinterCommand(LPCWSTR printerName, LPCWSTR valueName);

// A 32-bit value query: the value when the printer answers with 1 to 4 bytes (read into a
// zeroed value), none when it answers nothing or fails.
struct ValueAnswer {
    bool answered = false;  // the query succeeded, with or without a value
    std::optional<LONG> value;
};
ValueAnswer QueryPrinterValue(LPCWSTR printerName, LPCWSTR valueName);

}  // namespace ui
