// The printer user-interface driver's interface: the records that the spooler and applications
// hand to a user-interface driver, the constants of its entry points, and the entry points'
// types, through which the spooler calls a driver that it loads.
#pragma once

#include "compstui.h"
#include "winspool.h"

// DrvConvertDevMode modes.
#define CDM_CONVERT 0x01
// Single bits, combined in the fMode of DrvConvertDevMode.
#define CDM_CONVERT351 0x02
#define CDM_DRIVER_DEFAULT 0x04

// DrvPrinterEvent events.
#define PRINTER_EVENT_CONFIGURATION_CHANGE 0
// Passed as DriverEvent to DrvPrinterEvent. These are plain values from 0 to 8, not bits.
#define PRINTER_EVENT_ADD_CONNECTION 1
#define PRINTER_EVENT_DELETE_CONNECTION 2
#define PRINTER_EVENT_INITIALIZE 3
#define PRINTER_EVENT_DELETE 4
#define PRINTER_EVENT_CACHE_REFRESH 5
#define PRINTER_EVENT_CACHE_DELETE 6
#define PRINTER_EVENT_ATTRIBUTES_CHANGED 7
#define PRINTER_EVENT_CONFIGURATION_UPDATE 8

// DrvDocumentEvent answers.
#define DOCUMENTEVENT_UNSUPPORTED 0
// The INT returned by DrvDocumentEvent: 1 when the driver handled the escape in iEsc, 0 when it
// does not handle it, and negative on failure.
#define DOCUMENTEVENT_SUCCESS 1
#define DOCUMENTEVENT_FAILURE (-1)

// DEVICEPROPERTYHEADER flags.
#define DPS_NOPERMISSION 0x0001

typedef struct _DOCUMENTPROPERTYHEADER {
    // Set to the record's size by whoever fills it, so a callee can check how much of the record
    // is present.
    WORD cbSize;
    WORD Reserved;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
    PDEVMODEW pdmIn;
    PDEVMODEW pdmOut;
    // The size in bytes of the buffer at pdmOut.
    DWORD cbOut;
    DWORD fMode;
} DOCUMENTPROPERTYHEADER, *PDOCUMENTPROPERTYHEADER;
// Two WORDs and 4 bytes of padding put hPrinter at 8. Three more pointers end at 40, where cbOut
// sits, and fMode ends the 48 bytes.
static_assert(sizeof(DOCUMENTPROPERTYHEADER) == 48);
static_assert(offsetof(DOCUMENTPROPERTYHEADER, cbOut) == 40);

typedef struct _DEVICEPROPERTYHEADER {
    WORD cbSize;
    // Takes DPS_NOPERMISSION.
    WORD Flags;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
} DEVICEPROPERTYHEADER, *PDEVICEPROPERTYHEADER;
// Two WORDs padded to 8, then two 8-byte pointers: 24 in all.
static_assert(sizeof(DEVICEPROPERTYHEADER) == 24);

// The job attributes of DrvQueryJobAttributes, levels 1 to 4: each level extends the one before.
typedef struct _ATTRIBUTE_INFO_1 {
    // Each level repeats the fields of the one before in the same order, so a level-4 record can
    // be read through a level 1, 2 or 3 pointer. The buffer at lpAttributeInfo must be the size of
    // the requested dwLevel.
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
} ATTRIBUTE_INFO_1, *PATTRIBUTE_INFO_1;

typedef struct _ATTRIBUTE_INFO_2 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
    DWORD dwColorOptimization;
} ATTRIBUTE_INFO_2, *PATTRIBUTE_INFO_2;

typedef struct _ATTRIBUTE_INFO_3 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
    DWORD dwColorOptimization;
    short dmPrintQuality;
    short dmYResolution;
} ATTRIBUTE_INFO_3, *PATTRIBUTE_INFO_3;

typedef struct _ATTRIBUTE_INFO_4 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
    DWORD dwColorOptimization;
    short dmPrintQuality;
    short dmYResolution;
    DWORD dwDuplexFlags;
    DWORD dwNupDirection;
    DWORD dwBookletFlags;
    DWORD dwScalingPercentX;
    DWORD dwScalingPercentY;
} ATTRIBUTE_INFO_4, *PATTRIBUTE_INFO_4;
static_assert(sizeof(ATTRIBUTE_INFO_1) == 28 && sizeof(ATTRIBUTE_INFO_2) == 32);
// Level 1 is seven DWORDs (28 bytes) and level 2 one more (32). Level 3 adds two shorts (36), and
// level 4 five DWORDs more (56).
static_assert(sizeof(ATTRIBUTE_INFO_3) == 36 && sizeof(ATTRIBUTE_INFO_4) == 56);

typedef struct _DRIVER_UPGRADE_INFO_1 {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
} DRIVER_UPGRADE_INFO_1, *PDRIVER_UPGRADE_INFO_1;

typedef struct _DEVQUERYPRINT_INFO {
    WORD cbSize;
    WORD Level;
    HANDLE hPrinter;
    DEVMODEW* pDevMode;
    LPWSTR pszErrorStr;
    // Counts WCHARs, not bytes. cchNeeded is the count the message would take.
    DWORD cchErrorStr;
    DWORD cchNeeded;
} DEVQUERYPRINT_INFO, *PDEVQUERYPRINT_INFO;
// Two WORDs padded to 8, three pointers ending at 32, and two DWORDs bring it to 40.
static_assert(sizeof(DEVQUERYPRINT_INFO) == 40);

// Only declared, so POEMUIOBJ is an opaque pointer.
struct _OEMUIOBJ;
typedef struct _OEMUIOBJ* POEMUIOBJ;

// The entry points of a user-interface driver, as its callers bind them by name.
typedef DWORD(WINAPI* PFN_DrvDeviceCapabilities)(HANDLE hPrinter, PWSTR pDeviceName, WORD iDevCap,
                                                 PVOID pvOutput, PDEVMODEW pDevMode);
// WINAPI expands to nothing, so these pointer types use the compiler's default calling convention.
// An entry point bound by name is cast to the matching type before it is called.
typedef DWORD(WINAPI* PFN_DrvSplDeviceCaps)(HANDLE hPrinter, PWSTR pDeviceName, WORD Capability,
                                            PVOID pOutput, DWORD cchBufSize, PDEVMODEW pDevmode);
typedef BOOL(WINAPI* PFN_DrvConvertDevMode)(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut,
                                            PLONG pcbNeeded, DWORD fMode);
typedef BOOL(WINAPI* PFN_DrvQueryJobAttributes)(HANDLE hPrinter, PDEVMODEW pDevMode, DWORD dwLevel,
                                                LPBYTE lpAttributeInfo);
typedef BOOL(WINAPI* PFN_DrvPrinterEvent)(LPWSTR pPrinterName, INT DriverEvent, DWORD Flags,
                                          LPARAM lParam);
typedef INT(WINAPI* PFN_DrvDocumentEvent)(HANDLE hPrinter, HDC hdc, INT iEsc, ULONG cbIn,
                                          PVOID pvIn, ULONG cbOut, PVOID pvOut);
typedef BOOL(WINAPI* PFN_DrvUpgradePrinter)(DWORD dwLevel, LPBYTE pDriverUpgradeInfo);
typedef BOOL(WINAPI* PFN_DevQueryPrint)(HANDLE hPrinter, LPDEVMODEW pDevMode, DWORD* pResID);
typedef BOOL(WINAPI* PFN_DevQueryPrintEx)(PDEVQUERYPRINT_INFO pDQPInfo);
typedef BOOL(WINAPI* PFN_DrvQueryColorProfile)(HANDLE hPrinter, POEMUIOBJ poemuiobj,
                                               PDEVMODEW pPublicDM, PVOID pvReserved, DWORD dwType,
                                               VOID* pvProfile, ULONG* pcbProfile,
                                               ULONG* pflProfile);
typedef LONG(WINAPI* PFN_DrvDocumentProperties)(HWND hWnd, HANDLE hPrinter, PWSTR pDeviceName,
                                                PDEVMODEW pdmOutput, PDEVMODEW pdmInput,
                                                DWORD fMode);
typedef LONG(WINAPI* PFN_DrvAdvancedDocumentProperties)(HWND hWnd, HANDLE hPrinter,
                                                        PWSTR pDeviceName, PDEVMODEW pdmOutput,
                                                        PDEVMODEW pdmInput);
typedef BOOL(WINAPI* PFN_PrinterProperties)(HWND hWnd, HANDLE hPrinter);
