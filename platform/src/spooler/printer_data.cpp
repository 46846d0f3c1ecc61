// Printer data: the per-printer values that drivers, monitors and the spooler keep, and the
// printer's answers through its monitor for the names that the store does not hold.
#include <winspool.h>

#include <cstring>

#include "handles.h"
#include "monitor.h"
#include "store.h"

using namespace winplat::spooler;

WINPLAT_API DWORD WINAPI GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType,
                                         LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return ERROR_INVALID_HANDLE;
    if (!pValueName || !pcbNeeded || (!pData && nSize > 0)) return ERROR_INVALID_PARAMETER;
    auto value = LoadValue(handle->folder, pValueName);
    if (!value) {
        // A name the store does not hold is a question for the printer.
        auto printer = LoadPrinter(handle->folder);
        if (!printer) return ERROR_INVALID_HANDLE;
        return AskPrinterMonitor(*printer, pValueName, pType, pData, nSize, pcbNeeded);
    }
    *pcbNeeded = static_cast<DWORD>(value->bytes.size());
    if (pType) *pType = value->type;
    if (nSize < value->bytes.size()) return ERROR_MORE_DATA;  // nothing copied
    if (!value->bytes.empty()) std::memcpy(pData, value->bytes.data(), value->bytes.size());
    return ERROR_SUCCESS;
}

WINPLAT_API DWORD WINAPI SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type,
                                         LPBYTE pData, DWORD cbData) {
    auto handle = FindHandle(hPrinter);
    if (!handle) return ERROR_INVALID_HANDLE;
    if (!(handle->access & PRINTER_ACCESS_ADMINISTER)) return ERROR_ACCESS_DENIED;
    if (!pValueName || (!pData && cbData > 0)) return ERROR_INVALID_PARAMETER;
    DataValue value;
    value.type = Type;
    if (cbData > 0) value.bytes.assign(pData, pData + cbData);
    return SaveValue(handle->folder, pValueName, value) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}
