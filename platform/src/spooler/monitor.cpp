/*
 * Answers printer-data questions that the store does not hold by asking the monitor module that
 * the driver names. The module is loaded from the system directory, the printer's port is opened
 * through it, GetPrinterDataFromPort is called, and the port is closed again. Nothing is kept
 * between questions: each call loads the module and opens the port anew.
 */
#include "monitor.h"

#include <winsplp.h>

#include "call_module.h"

namespace winplat::spooler {
namespace {

constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\System32\\";

}  // namespace

DWORD AskPrinterMonitor(const PrinterRecord& printer, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                        DWORD size, LPDWORD needed) {
    const CallModule monitor(printer.driver.monitorName.empty()
                                 ? std::u16string()
                                 : kSystemDirectory + printer.driver.monitorName);
    auto open = monitor.Entry<PFN_OpenPort>("OpenPort");
    auto close = monitor.Entry<PFN_ClosePort>("ClosePort");
    auto ask = monitor.Entry<PFN_GetPrinterDataFromPort>("GetPrinterDataFromPort");
    std::u16string port = printer.portName;
    HANDLE handle = nullptr;
    // A missing entry point and a port that will not open both end the same way, as
    // ERROR_FILE_NOT_FOUND.
    if (!open || !close || !ask || !open(port.data(), &handle)) return ERROR_FILE_NOT_FOUND;
    DWORD returned = 0;
    const BOOL answered = ask(handle, 0, const_cast<LPWSTR>(valueName), nullptr, 0,
                              reinterpret_cast<LPWSTR>(data), size, &returned);
    // The last error is read before ClosePort runs, which could set it again.
    const DWORD error = answered ? ERROR_SUCCESS : GetLastError();
    close(handle);
    if (error == ERROR_INSUFFICIENT_BUFFER) {
        *needed = returned;
        return ERROR_MORE_DATA;
    }
    if (error != ERROR_SUCCESS) return error;
    *needed = returned;
    // The monitor reports no value type, so the answer is given as raw bytes.
    if (type) *type = REG_BINARY;
    return ERROR_SUCCESS;
}

}  // namespace winplat::spooler
