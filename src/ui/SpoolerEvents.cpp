// The spooler's notices and questions that need no settings record of their own: printer and
// document events, driver upgrades, whether a job can print, and the colour profile.
#include <DevmodeDefaults.h>
#include <DevmodeMerge.h>
#include <ModelTables.h>
#include <SpoolerAccess.h>

#include "Exports.h"

namespace ui {
namespace {

constexpr int kFullAccess = 1;

// A new printer gets the built-in printer-wide part as its "Private DevMode", in place of any
// stored one. Nothing here fails the event. The package names no user-mode driver text for the
// printer, so none is published.
void InitialisePrinter(LPWSTR name) {
    HANDLE printer = nullptr;
    if (!name || !common::OpenPrinterWithAccess(name, kFullAccess, &printer)) return;
    if (auto* record = static_cast<JobDevmode*>(GlobalAlloc(GPTR, sizeof(JobDevmode)))) {
        common::BuildDefaultDevmode(record, printer, name);
        record->dmPrivate.signature = kDevmodeSignature;
        common::WriteDevmodePrinterData(record, printer, name, nullptr);
        GlobalFree(record);
    }
    common::ClosePrinterHandle(printer);
}

}  // namespace
}  // namespace ui

BOOL WINAPI DrvPrinterEvent(LPWSTR pPrinterName, INT DriverEvent, DWORD, LPARAM) {
    if (DriverEvent < PRINTER_EVENT_ADD_CONNECTION ||
        DriverEvent > PRINTER_EVENT_CONFIGURATION_UPDATE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (DriverEvent == PRINTER_EVENT_INITIALIZE) ui::InitialisePrinter(pPrinterName);
    return TRUE;
}

INT WINAPI DrvDocumentEvent(HANDLE, HDC, INT, ULONG, PVOID, ULONG, PVOID) {
    return DOCUMENTEVENT_UNSUPPORTED;
}

BOOL WINAPI DrvUpgradePrinter(DWORD dwLevel, LPBYTE pDriverUpgradeInfo) {
    if (!pDriverUpgradeInfo || (dwLevel != 1 && dwLevel != 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// Every job is printable.
BOOL WINAPI DevQueryPrint(HANDLE, LPDEVMODEW, DWORD* pResID) {
    if (pResID) *pResID = 0;
    return TRUE;
}

BOOL WINAPI DevQueryPrintEx(PDEVQUERYPRINT_INFO) {
    return TRUE;
}

// The driver offers no colour profile of its own.
BOOL WINAPI DrvQueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, DWORD, VOID*, ULONG*,
                                 ULONG*) {
    return common::GetColorProfile() ? TRUE : FALSE;
}
