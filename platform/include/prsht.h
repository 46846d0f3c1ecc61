// Property sheets and wizards: the page and header records with their 64-bit layouts, the
// notifications a sheet sends its pages, the messages a page sends its sheet, and the calls
// that make pages and run a sheet. Included by commctrl.h, as on Windows.
#pragma once

#include <cstddef>

#include "windows.h"

// An opaque page handle: the header declares _PSP but never defines it, so callers only hold, pass
// and compare these pointers.
struct _PSP;
typedef struct _PSP* HPROPSHEETPAGE;

struct _PROPSHEETPAGEW;
// A page's own callback; it gets one of the PSPCB_ codes and the page record. Its UINT answer
// matters at PSPCB_CREATE, where zero refuses the page.
typedef UINT(CALLBACK* LPFNPSPCALLBACKW)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEW* ppsp);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND hwndDlg, UINT uMsg, LPARAM lParam);

// A page: its template under hInstance, its dialog procedure and the value it gets back. A
// caller may append bytes of its own after the record (dwSize counts them); the sheet's copy
// keeps them.
typedef struct _PROPSHEETPAGEW {
    // The first member lets a reader tell which fields the record has. With dwSize at
    // PROPSHEETPAGEW_V1_SIZE, 72 bytes, the record ends at pcRefParent, and every later field lies
    // outside it.
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    // PSP_DLGINDIRECT picks pResource, a template in memory; without it, pszTemplate names a
    // template resource of hInstance.
    union {
        LPCWSTR pszTemplate;
        const void* pResource;
    };
    // PSP_USEHICON picks hIcon and PSP_USEICONID picks pszIcon; with neither flag, neither member
    // is used.
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
    HANDLE hActCtx;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;
// Each older size is the offset of the first member added after it. V2 stops before hActCtx, and
// V3 before the header bitmap, at 96 bytes.
#define PROPSHEETPAGEW_V1_SIZE offsetof(PROPSHEETPAGEW, pszHeaderTitle)
#define PROPSHEETPAGEW_V2_SIZE offsetof(PROPSHEETPAGEW, hActCtx)
#define PROPSHEETPAGEW_V3_SIZE offsetof(PROPSHEETPAGEW, hbmHeader)
#define PROPSHEETPAGEW_V4_SIZE sizeof(PROPSHEETPAGEW)
// These checks fix the 64-bit layout: two DWORDs fill 8 bytes, then each pointer or union takes 8.
// For example, pcRefParent lands at 64, so V1 ends at 72.
static_assert(offsetof(PROPSHEETPAGEW, hInstance) == 8);
static_assert(offsetof(PROPSHEETPAGEW, pszTemplate) == 16);
static_assert(offsetof(PROPSHEETPAGEW, pfnDlgProc) == 40);
static_assert(offsetof(PROPSHEETPAGEW, lParam) == 48);
static_assert(offsetof(PROPSHEETPAGEW, pcRefParent) == 64);
static_assert(PROPSHEETPAGEW_V1_SIZE == 72);
static_assert(PROPSHEETPAGEW_V3_SIZE == 96);
static_assert(sizeof(PROPSHEETPAGEW) == 104);

// These flags say which optional members of the page record hold values; they can be combined with
// bitwise OR.
#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
#define PSP_HIDEHEADER 0x00000800
#define PSP_USEHEADERTITLE 0x00001000
#define PSP_USEHEADERSUBTITLE 0x00002000
#define PSP_USEFUSIONCONTEXT 0x00004000

// What a page's callback is told.
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// A sheet: its owner, caption and pages (records or handles made before), the first page shown.
typedef struct _PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    // nPages counts the entries of ppsp or phpage. PSH_PROPSHEETPAGE picks the ppsp records;
    // otherwise phpage holds handles from CreatePropertySheetPageW.
    UINT nPages;
    union {
        // nStartPage is an index of the first page shown; pStartPage instead gives a page by its
        // title text.
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
    union {
        HBITMAP hbmWatermark;
        LPCWSTR pszbmWatermark;
    };
    HPALETTE hplWatermark;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;
// A V1 header is 72 bytes and stops before the watermark, so it has none of the bitmap or palette
// members.
#define PROPSHEETHEADERW_V1_SIZE offsetof(PROPSHEETHEADERW, hbmWatermark)
#define PROPSHEETHEADERW_V2_SIZE sizeof(PROPSHEETHEADERW)
// nPages, a 4-byte UINT at 40, is followed by 4 bytes of padding, so the 8-byte union starts
// aligned at 48.
static_assert(offsetof(PROPSHEETHEADERW, pszCaption) == 32);
static_assert(offsetof(PROPSHEETHEADERW, nPages) == 40);
static_assert(offsetof(PROPSHEETHEADERW, nStartPage) == 48);
static_assert(offsetof(PROPSHEETHEADERW, phpage) == 56);
static_assert(PROPSHEETHEADERW_V1_SIZE == 72);
static_assert(sizeof(PROPSHEETHEADERW) == 96);

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_MODELESS 0x00000400

// What the sheet's callback is told.
#define PSCB_INITIALIZED 1

// Notifications to pages, through WM_NOTIFY.
typedef struct _PSHNOTIFY {
    // hdr comes first, so a WM_NOTIFY's NMHDR pointer can be cast to PSHNOTIFY; hdr takes 24 bytes
    // and lParam ends the record at 32.
    NMHDR hdr;
    LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;
static_assert(sizeof(PSHNOTIFY) == 32);

// The codes count down from 0U - 200U and wrap as unsigned values; for example, PSN_APPLY is 0U -
// 202U. Codes 4 and 5 below PSN_FIRST are not defined here.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// What a page answers to PSN_APPLY.
#define PSNRET_NOERROR 0
// PSNRET_NOERROR lets the apply go ahead; both other answers refuse it, and only
// PSNRET_INVALID_NOCHANGEPAGE asks that the current page be kept.
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)

// The wizard's buttons for PSM_SETWIZBUTTONS.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// The buttons for PSM_PRESSBUTTON.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5

// The sheet's buttons.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// What PropertySheetW answers after a page asked for a restart.
#define ID_PSRESTARTWINDOWS 0x2
// This works out to 3, which includes the 0x2 bit, so a test of ID_PSRESTARTWINDOWS as a bit is
// true for both answers.
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

// Macros built on SendMessageW return the sheet's answer at once. CancelToClose, SetWizButtons and
// PressButton use PostMessageW, so they take effect only once the sheet handles its queue, and the
// caller sees no result.
#define PropSheet_SetCurSel(hDlg, hpage, index) \
    SendMessageW(hDlg, PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_Changed(hDlg, hwnd) SendMessageW(hDlg, PSM_CHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_UnChanged(hDlg, hwnd) SendMessageW(hDlg, PSM_UNCHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_RestartWindows(hDlg) SendMessageW(hDlg, PSM_RESTARTWINDOWS, 0, 0)
#define PropSheet_RebootSystem(hDlg) SendMessageW(hDlg, PSM_REBOOTSYSTEM, 0, 0)
#define PropSheet_CancelToClose(hDlg) PostMessageW(hDlg, PSM_CANCELTOCLOSE, 0, 0)
#define PropSheet_QuerySiblings(hDlg, wParam, lParam) \
    SendMessageW(hDlg, PSM_QUERYSIBLINGS, (WPARAM)(wParam), (LPARAM)(lParam))
#define PropSheet_SetWizButtons(hDlg, flags) \
    PostMessageW(hDlg, PSM_SETWIZBUTTONS, 0, (LPARAM)(flags))
#define PropSheet_PressButton(hDlg, button) PostMessageW(hDlg, PSM_PRESSBUTTON, (WPARAM)(button), 0)
#define PropSheet_GetTabControl(hDlg) ((HWND)SendMessageW(hDlg, PSM_GETTABCONTROL, 0, 0))
#define PropSheet_GetCurrentPageHwnd(hDlg) ((HWND)SendMessageW(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))
#define PropSheet_SetTitleW(hDlg, style, title) \
    SendMessageW(hDlg, PSM_SETTITLEW, (WPARAM)(style), (LPARAM)(title))
#define PropSheet_HwndToIndex(hDlg, hwnd) \
    ((int)SendMessageW(hDlg, PSM_HWNDTOINDEX, (WPARAM)(hwnd), 0))
#define PropSheet_IndexToHwnd(hDlg, i) ((HWND)SendMessageW(hDlg, PSM_INDEXTOHWND, (WPARAM)(i), 0))
#define PropSheet_PageToIndex(hDlg, hpage) \
    ((int)SendMessageW(hDlg, PSM_PAGETOINDEX, 0, (LPARAM)(hpage)))
#define PropSheet_IndexToPage(hDlg, i) \
    ((HPROPSHEETPAGE)SendMessageW(hDlg, PSM_INDEXTOPAGE, (WPARAM)(i), 0))

// The returned handle stands for a copy of the record, including any bytes the caller appended
// after it.
WINPLAT_API HPROPSHEETPAGE WINAPI
CreatePropertySheetPageW(LPCPROPSHEETPAGEW constPropSheetPagePointer);
WINPLAT_API BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hPSPage);
// Without PSH_MODELESS this runs the sheet until it closes and returns its result;
// ID_PSRESTARTWINDOWS and ID_PSREBOOTSYSTEM report a page's restart request.
WINPLAT_API INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph);
