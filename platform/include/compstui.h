// The common property-sheet interface: the records through which the common property-sheet
// library ("compstui.dll") and a printer driver's sheet callbacks meet, the functions the
// library offers its callbacks and the results it reports. Only what the drivers use.
#pragma once

#include <cstddef>

#include "windows.h"

// Why the library calls a sheet callback (PROPSHEETUI_INFO.Reason).
#define PROPSHEETUI_REASON_INIT 0
#define PROPSHEETUI_REASON_GET_INFO_HEADER 1
#define PROPSHEETUI_REASON_DESTROY 2
#define PROPSHEETUI_REASON_SET_RESULT 3
#define PROPSHEETUI_REASON_GET_ICON 4

// The functions a callback asks of the library through pfnComPropSheet.
#define CPSFUNC_ADD_HPROPSHEETPAGE 0
#define CPSFUNC_ADD_PCOMPROPSHEETUIW 3
#define CPSFUNC_SET_RESULT 9

// What a sheet ended with: CommonPropertySheetUIW's answer, and the result a page reports.
#define CPSUI_CANCEL 0
#define CPSUI_OK 1
#define CPSUI_RESTARTWINDOWS 2
#define CPSUI_REBOOTSYSTEM 3
// CommonPropertySheetUIW could not show the sheet; the reason is the last error.
#define ERR_CPSUI_GETLASTERROR (-1)

typedef LONG_PTR(CALLBACK* PFNCOMPROPSHEET)(HANDLE hComPropSheet, WORD Function, LPARAM lParam1,
                                            LPARAM lParam2);

typedef struct _PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
} PROPSHEETUI_INFO, *PPROPSHEETUI_INFO;
static_assert(sizeof(PROPSHEETUI_INFO) == 48);
static_assert(offsetof(PROPSHEETUI_INFO, lParamInit) == 24);

typedef LONG(CALLBACK* PFNPROPSHEETUI)(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam);

// PROPSHEETUI_INFO_HEADER flags.
#define PSUIHDRF_NOAPPLYNOW 0x0002
#define PSUIHDRF_PROPTITLE 0x0004

// How the sheet looks, filled by the callback at GET_INFO_HEADER: its title (a text, or a string
// id of hInst), its module and its icon.
typedef struct _PROPSHEETUI_INFO_HEADER {
    WORD cbSize;
    WORD Flags;
    LPWSTR pTitle;
    HWND hWndParent;
    HINSTANCE hInst;
    union {
        HICON hIcon;
        ULONG_PTR IconID;
    };
} PROPSHEETUI_INFO_HEADER, *PPROPSHEETUI_INFO_HEADER;
static_assert(sizeof(PROPSHEETUI_INFO_HEADER) == 40);
static_assert(offsetof(PROPSHEETUI_INFO_HEADER, hInst) == 24);

// The lParam of a SET_RESULT call: the page that reported and its result.
typedef struct _SETRESULT_INFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hSetResult;
    LRESULT Result;
} SETRESULT_INFO, *PSETRESULT_INFO;
static_assert(sizeof(SETRESULT_INFO) == 24);
static_assert(offsetof(SETRESULT_INFO, Result) == 16);

// A page that the library builds from the caller's dialog template and procedure.
typedef struct _DLGPAGE {
    WORD cbSize;
    WORD Flags;
    DLGPROC DlgProc;
    LPWSTR pTabName;
    ULONG_PTR IconID;
    union {
        WORD DlgTemplateID;
        HANDLE hDlgTemplate;
    };
} DLGPAGE, *PDLGPAGE;
static_assert(sizeof(DLGPAGE) == 40);
static_assert(offsetof(DLGPAGE, DlgTemplateID) == 32);

// COMPROPSHEETUI flags.
#define CPSUIF_UPDATE_PERMISSION 0x0001

// An option item's choices: their kind (TVOT_...) and parameters.
#define TVOT_EDITBOX 7

typedef struct _OPTPARAM {
    WORD cbSize;
    BYTE Flags;
    BYTE Style;
    LPWSTR pData;
    ULONG_PTR IconID;
    LPARAM lParam;
    ULONG_PTR dwReserved[2];
} OPTPARAM, *POPTPARAM;
static_assert(sizeof(OPTPARAM) == 48);

typedef struct _OPTTYPE {
    WORD cbSize;
    BYTE Type;
    BYTE Flags;
    WORD Count;
    WORD BegCtrlID;
    POPTPARAM pOptParam;
    WORD Style;
    WORD wReserved[3];
    ULONG_PTR dwReserved[3];
} OPTTYPE, *POPTTYPE;
static_assert(sizeof(OPTTYPE) == 48);
static_assert(offsetof(OPTTYPE, pOptParam) == 8);

// OPTITEM flags.
#define OPTIF_CALLBACK 0x00000004

struct _EXTCHKBOX;
struct _EXTPUSH;
struct _OIEXT;

// One entry of the tree of options that the library builds a page from: its name, its current
// selection (an index, or a text), its choices and the public DEVMODE field it stands for.
typedef struct _OPTITEM {
    WORD cbSize;
    BYTE Level;
    BYTE DlgPageIdx;
    DWORD Flags;
    ULONG_PTR UserData;
    LPWSTR pName;
    union {
        LONG Sel;
        LPWSTR pSel;
    };
    union {
        struct _EXTCHKBOX* pExtChkBox;
        struct _EXTPUSH* pExtPush;
    };
    POPTTYPE pOptType;
    DWORD HelpIndex;
    BYTE DMPubID;
    BYTE UserItemID;
    WORD wReserved;
    struct _OIEXT* pOIExt;
    ULONG_PTR dwReserved[3];
} OPTITEM, *POPTITEM;
static_assert(sizeof(OPTITEM) == 88);
static_assert(offsetof(OPTITEM, pName) == 16);
static_assert(offsetof(OPTITEM, pOptType) == 40);
static_assert(offsetof(OPTITEM, DMPubID) == 52);
struct _CPSUICBPARAM;
typedef LONG(CALLBACK* _CPSUICALLBACK)(struct _CPSUICBPARAM* pCPSUICBParam);

// The caller's description of pages that the library builds: its option items and its dialog
// pages.
typedef struct _COMPROPSHEETUI {
    WORD cbSize;
    WORD Flags;
    HINSTANCE hInstCaller;
    LPWSTR pCallerName;
    ULONG_PTR UserData;
    LPWSTR pHelpFile;
    _CPSUICALLBACK pfnCallBack;
    struct _OPTITEM* pOptItem;
    PDLGPAGE pDlgPage;
    WORD cOptItem;
    WORD cDlgPage;
    ULONG_PTR IconID;
    LPWSTR pOptItemName;
    WORD CallerVersion;
    WORD OptItemVersion;
    ULONG_PTR dwReserved[4];
} COMPROPSHEETUI, *PCOMPROPSHEETUI;
static_assert(sizeof(COMPROPSHEETUI) == 128);
static_assert(offsetof(COMPROPSHEETUI, pDlgPage) == 56);
static_assert(offsetof(COMPROPSHEETUI, cDlgPage) == 66);
static_assert(offsetof(COMPROPSHEETUI, CallerVersion) == 88);

// The host's entry point, which a driver or the spooler finds in "compstui.dll" by name.
typedef LONG(WINAPI* PFN_CommonPropertySheetUIW)(HWND hWndOwner, PFNPROPSHEETUI pfnPropSheetUI,
                                                 LPARAM lParam, LPDWORD pResult);
