// The sixteen entry points of the user-interface driver UI7XV20P, exported by name with the
// Windows printer-driver names and signatures; their ordinals are in the interface's list
// (UiDriverEntryPoints.h).
#pragma once

#include <winddiui.h>

// Listed here in a different order from their ordinals: in UiDriverEntryPoints.h DrvSplDeviceCaps
// is 254 and DllMain 257. An entry point declared here but left out of that list is not bound by
// BindUiDriverEntryPoints.
WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
WINPLAT_EXPORT DWORD WINAPI DrvSplDeviceCaps(HANDLE hPrinter, PWSTR pDeviceName, WORD Capability,
                                             PVOID pOutput, DWORD cchBufSize, PDEVMODEW pDevmode);
// Never refuses a job: it returns TRUE and, when pResID is given, sets it to 0.
WINPLAT_EXPORT BOOL WINAPI DevQueryPrint(HANDLE hPrinter, LPDEVMODEW pDevMode, DWORD* pResID);
WINPLAT_EXPORT BOOL WINAPI DevQueryPrintEx(PDEVQUERYPRINT_INFO pDQPInfo);
WINPLAT_EXPORT LONG WINAPI DrvAdvancedDocumentProperties(HWND hWnd, HANDLE hPrinter,
                                                         PWSTR pDeviceName, PDEVMODEW pdmOutput,
                                                         PDEVMODEW pdmInput);
WINPLAT_EXPORT BOOL WINAPI DrvConvertDevMode(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut,
                                             PLONG pcbNeeded, DWORD fMode);
WINPLAT_EXPORT DWORD WINAPI DrvDeviceCapabilities(HANDLE hPrinter, PWSTR pDeviceName, WORD iDevCap,
                                                  PVOID pvOutput, PDEVMODEW pDevMode);
WINPLAT_EXPORT LONG WINAPI DrvDevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam);
// Answers DOCUMENTEVENT_UNSUPPORTED for every escape without reading any argument.
WINPLAT_EXPORT INT WINAPI DrvDocumentEvent(HANDLE hPrinter, HDC hdc, INT iEsc, ULONG cbIn,
                                           PVOID pvIn, ULONG cbOut, PVOID pvOut);
WINPLAT_EXPORT LONG WINAPI DrvDocumentProperties(HWND hWnd, HANDLE hPrinter, PWSTR pDeviceName,
                                                 PDEVMODEW pdmOutput, PDEVMODEW pdmInput,
                                                 DWORD fMode);
WINPLAT_EXPORT LONG WINAPI DrvDocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam);
// Fails with ERROR_INVALID_PARAMETER for an event outside PRINTER_EVENT_ADD_CONNECTION to
// PRINTER_EVENT_CONFIGURATION_UPDATE. Of the events in that range only PRINTER_EVENT_INITIALIZE
// does any work, and it still returns TRUE when that work cannot be done.
WINPLAT_EXPORT BOOL WINAPI DrvPrinterEvent(LPWSTR pPrinterName, INT DriverEvent, DWORD Flags,
                                           LPARAM lParam);
WINPLAT_EXPORT BOOL WINAPI DrvQueryColorProfile(HANDLE hPrinter, POEMUIOBJ poemuiobj,
                                                PDEVMODEW pPublicDM, PVOID pvReserved, DWORD dwType,
                                                VOID* pvProfile, ULONG* pcbProfile,
                                                ULONG* pflProfile);
// lpAttributeInfo must hold the ATTRIBUTE_INFO of dwLevel; a level outside 2 to 4 is read and
// written as ATTRIBUTE_INFO_1.
WINPLAT_EXPORT BOOL WINAPI DrvQueryJobAttributes(HANDLE hPrinter, PDEVMODEW pDevMode, DWORD dwLevel,
                                                 LPBYTE lpAttributeInfo);
// Only checks its arguments: levels 1 and 2 with a non-null pDriverUpgradeInfo succeed.
WINPLAT_EXPORT BOOL WINAPI DrvUpgradePrinter(DWORD dwLevel, LPBYTE pDriverUpgradeInfo);
WINPLAT_EXPORT BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter);
