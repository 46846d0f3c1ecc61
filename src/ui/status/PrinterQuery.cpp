/*
 * Asks the printer for one named data value through the spooler, opening and closing a printer
 * handle on each call. Ask is the shared step; QueryPrinter returns the size the spooler reported.
 * SendPrinterCommand only tells whether the printer could be opened. QueryPrinterValue reads one
 * LONG and separates a failed query, an empty answer and a value.
 */
#include "PrinterQuery.h"

#include <SpoolerAccess.h>

namespace ui {
namespace {

constexpr int kQueryAccess = 4;

// Opens the printer, asks and closes it; false when it cannot be opened.
bool Ask(LPCWSTR printerName, LPCWSTR valueName, void* buffer, DWORD size,
         std::optional<DWORD>& answer) {
    HANDLE printer = nullptr;
    // When the printer cannot be opened, answer is left untouched and no handle is closed.
    if (!common::OpenPrinterWithAccess(printerName, kQueryAccess, &printer)) return false;
    DWORD needed = 0;
    // The answer is set only when the query succeeds, so a failed query leaves it empty while Ask
    // still returns true.
    if (common::GetPrinterDataValue(printer, printerName, valueName, buffer, size, &needed))
        answer = needed;
    common::ClosePrinterHandle(printer);
    return true;
}

}  // namespace

std::optional<DWORD> QueryPrinter(LPCWSTR printerName, LPCWSTR valueName, void* buffer,
                                  DWORD size) {
    std::optional<DWORD> answer;
    // Whether the printer opened is dropped here; an empty result covers both a printer that
    // cannot be opened and a failed query.
    Ask(printerName, valueName, buffer, size, answer);
    return answer;
}

bool SendPrinterCommand(LPCWSTR printerName, LPCWSTR valueName) {
    BYTE answer[sizeof(LONG)] = {};
    std::optional<DWORD> ignored;
    // The value read goes into a scratch buffer and is discarded; the result is true whenever the
    // printer could be opened, even if the query itself failed.
    return Ask(printerName, valueName, answer, sizeof answer, ignored);
}

ValueAnswer QueryPrinterValue(LPCWSTR printerName, LPCWSTR valueName) {
    LONG value = 0;
    const std::optional<DWORD> size = QueryPrinter(printerName, valueName, &value, sizeof value);
    // An empty answer means the query failed; a reported size of 0 means it succeeded without
    // data; any other size means value was filled in.
    if (!size) return {};
    if (*size == 0) return {true, std::nullopt};
    return {true, value};
}

}  // namespace ui
