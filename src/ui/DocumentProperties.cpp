// The entry points that open one of the driver's sheets for a caller that does not go through
// the common property-sheet library itself, or answer the document settings without a sheet.
#include <JobDevmode.h>

#include "Exports.h"
#include "sheets/PropertySheetLaunch.h"

namespace ui {
namespace {

constexpr LONG kDevmodeBytes = kTravellingDevmodeSize;
constexpr DWORD kAdvancedMode = DM_COPY | DM_PROMPT | DM_ADVANCED;
constexpr char16_t kPermissionValue[] = u"Permission";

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
    return DrvDocumentPropertySheets(nullptr, reinterpret_cast<LPARAM>(&header));
}

}  // namespace
}  // namespace ui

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
