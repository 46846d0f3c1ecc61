// What applications ask the printer's user-interface driver through the spooler: the document
// settings (DocumentPropertiesW, AdvancedDocumentPropertiesW), the printer's settings
// (PrinterProperties), the device's capabilities (DeviceCapabilitiesW) and GDI's document
// events (DocumentEvent). Each call loads the driver from the printer's driver record.
#include <compstui.h>
#include <winddiui.h>
#include <winspool.h>
#include <winuser.h>

#include "ui_driver.h"

namespace {

// What a prompt answers the application for the way its sheet ended: IDOK when it was
// confirmed, IDCANCEL when it was cancelled, -1 when it could not be shown.
LONG PromptAnswer(LONG sheet) {
    if (sheet < 0) return -1;
    return sheet == CPSUI_CANCEL ? IDCANCEL : IDOK;
}

// Shows the driver's document sheet through the common property-sheet library, as the spooler
// does for a prompt; -1 also when the library is not there.
LONG ShowDocumentSheet(HWND owner, PFNPROPSHEETUI sheet, DOCUMENTPROPERTYHEADER& header) {
    HMODULE library = LoadLibraryW(u"compstui.dll");
    if (!library) return -1;
    auto host = reinterpret_cast<PFN_CommonPropertySheetUIW>(
        GetProcAddress(library, "CommonPropertySheetUIW"));
    DWORD result = 0;
    const LONG answer = host ? host(owner, sheet, reinterpret_cast<LPARAM>(&header), &result) : -1;
    FreeLibrary(library);
    return PromptAnswer(answer);
}

}  // namespace

WINPLAT_API LONG WINAPI DocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName,
                                            PDEVMODEW pDevModeOutput, PDEVMODEW pDevModeInput,
                                            DWORD fMode) {
    if ((fMode & DM_OUT_BUFFER) && !pDevModeOutput) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    winplat::spooler::UserInterfaceDriver driver(hPrinter);
    auto sheets = driver.Entry<PFNPROPSHEETUI>("DrvDocumentPropertySheets");
    if (!sheets) return -1;
    DOCUMENTPROPERTYHEADER header{};
    header.cbSize = sizeof header;
    header.hPrinter = hPrinter;
    header.pszPrinterName = pDeviceName;
    header.pdmIn = (fMode & DM_IN_BUFFER) ? pDevModeInput : nullptr;
    header.pdmOut = (fMode & DM_OUT_BUFFER) ? pDevModeOutput : nullptr;
    header.fMode = fMode;
    if (fMode & DM_IN_PROMPT) return ShowDocumentSheet(hWnd, sheets, header);
    const LONG answer = sheets(nullptr, reinterpret_cast<LPARAM>(&header));
    // Mode 0 asks the size of the driver's DEVMODE.
    if (fMode == 0) return answer > 0 ? static_cast<LONG>(header.cbOut) : -1;
    return answer > 0 ? IDOK : -1;
}

WINPLAT_API LONG WINAPI AdvancedDocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName,
                                                    PDEVMODEW pDevModeOutput,
                                                    PDEVMODEW pDevModeInput) {
    winplat::spooler::UserInterfaceDriver driver(hPrinter);
    auto advanced =
        driver.Entry<PFN_DrvAdvancedDocumentProperties>("DrvAdvancedDocumentProperties");
    if (!advanced) return -1;
    return PromptAnswer(advanced(hWnd, hPrinter, pDeviceName, pDevModeOutput, pDevModeInput));
}

WINPLAT_API BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter) {
    winplat::spooler::UserInterfaceDriver driver(hPrinter);
    auto properties = driver.Entry<PFN_PrinterProperties>("PrinterProperties");
    return properties ? properties(hWnd, hPrinter) : FALSE;
}

WINPLAT_API int WINAPI DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR, WORD fwCapability,
                                           LPWSTR pOutput, const DEVMODEW* pDevMode) {
    HANDLE printer = nullptr;
    if (!pDevice || !OpenPrinterW(const_cast<LPWSTR>(pDevice), &printer, nullptr)) return -1;
    int answer = -1;
    {
        winplat::spooler::UserInterfaceDriver driver(printer);
        if (auto capabilities = driver.Entry<PFN_DrvDeviceCapabilities>("DrvDeviceCapabilities"))
            answer =
                static_cast<int>(capabilities(printer, const_cast<LPWSTR>(pDevice), fwCapability,
                                              pOutput, const_cast<PDEVMODEW>(pDevMode)));
    }
    ClosePrinter(printer);
    return answer;
}

WINPLAT_API int WINAPI DocumentEvent(HANDLE hPrinter, HDC hdc, int iEsc, ULONG cbIn, PVOID pvIn,
                                     ULONG cbOut, PVOID pvOut) {
    winplat::spooler::UserInterfaceDriver driver(hPrinter);
    auto event = driver.Entry<PFN_DrvDocumentEvent>("DrvDocumentEvent");
    return event ? event(hPrinter, hdc, iEsc, cbIn, pvIn, cbOut, pvOut) : -1;
}
