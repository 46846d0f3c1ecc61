// The document and device settings entry points: the DEVMODE-only road of the document sheet
// callback, the entry points that open a sheet for their caller, and the sheet callbacks.
//
// The sheets themselves (their state, pages and results) are not built yet: a sheet callback
// asked to serve a sheet answers -1, so every road that shows a sheet fails cleanly.
#include <DevmodeMerge.h>

#include "Exports.h"
#include "PropertySheetLaunch.h"

namespace ui {
namespace {

constexpr LONG kDevmodeBytes = kTravellingDevmodeSize;
constexpr DWORD kAdvancedMode = DM_COPY | DM_PROMPT | DM_ADVANCED;
constexpr char16_t kPermissionValue[] = u"Permission";

// The document sheet callback without a sheet: the size of the driver's DEVMODE, or the
// printer's settings merged with the caller's input copied into the caller's output.
LONG AnswerWithoutSheet(DOCUMENTPROPERTYHEADER& header) {
    header.cbOut = kDevmodeBytes;
    if (header.fMode == 0 || !header.pdmOut) return kDevmodeBytes;
    if (header.fMode & (DM_UPDATE | DM_COPY)) {
        if (!common::ProcessDevmode(
                header.pdmOut, header.pdmIn, header.hPrinter, header.pszPrinterName, nullptr,
                common::kDocumentPropertiesRequest.flags, common::kDocumentPropertiesRequest.tag))
            return 0;
    }
    return 1;
}

LONG DocumentPropertiesEntry(HWND owner, HANDLE printer, PWSTR name, PDEVMODEW output,
                             PDEVMODEW input, DWORD mode) {
    if (mode == 0) return kDevmodeBytes;
    if (((mode & DM_COPY) && !output) || ((mode & DM_MODIFY) && !input)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    DOCUMENTPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.hPrinter = printer;
    header.pszPrinterName = name;
    header.pdmIn = input;
    header.pdmOut = output;
    header.fMode = mode;
    if (mode & DM_PROMPT)
        return LaunchPropertySheet(owner, DrvDocumentPropertySheets,
                                   reinterpret_cast<LPARAM>(&header));
    return AnswerWithoutSheet(header);
}

}  // namespace
}  // namespace ui

LONG WINAPI DrvDocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
    if (!pPSUIInfo) {
        if (!lParam) return -1;
        return ui::AnswerWithoutSheet(*reinterpret_cast<PDOCUMENTPROPERTYHEADER>(lParam));
    }
    return -1;
}

LONG WINAPI DrvDevicePropertySheets(PPROPSHEETUI_INFO, LPARAM) {
    return -1;
}

LONG WINAPI DrvDocumentProperties(HWND hWnd, HANDLE hPrinter, PWSTR pDeviceName,
                                  PDEVMODEW pdmOutput, PDEVMODEW pdmInput, DWORD fMode) {
    return ui::DocumentPropertiesEntry(hWnd, hPrinter, pDeviceName, pdmOutput, pdmInput, fMode);
}

LONG WINAPI DrvAdvancedDocumentProperties(HWND hWnd, HANDLE hPrinter, PWSTR pDeviceName,
                                          PDEVMODEW pdmOutput, PDEVMODEW pdmInput) {
    return ui::DocumentPropertiesEntry(hWnd, hPrinter, pDeviceName, pdmOutput, pdmInput,
                                       ui::kAdvancedMode);
}

BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter) {
    // Writing "Permission" probes whether the caller may change the printer-wide settings; the
    // value stays stored.
    DWORD one = 1;
    const bool permitted =
        SetPrinterDataW(hPrinter, const_cast<LPWSTR>(ui::kPermissionValue), REG_DWORD,
                        reinterpret_cast<LPBYTE>(&one), sizeof one) == ERROR_SUCCESS;
    DEVICEPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.Flags = permitted ? 0 : DPS_NOPERMISSION;
    header.hPrinter = hPrinter;
    const LONG result =
        ui::LaunchPropertySheet(hWnd, DrvDevicePropertySheets, reinterpret_cast<LPARAM>(&header));
    return result != 0 && result != -1 ? TRUE : FALSE;
}
