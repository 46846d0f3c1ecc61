// The state of one property sheet of the driver, document or device: the printer, the working
// settings record that the pages edit, the pages and what the common property-sheet library
// returned for them, the option tables from which the library could build pages of its own,
// and the Paper page's part. Each sheet owns one, on a private heap made for it alone, from its
// INIT to its DESTROY; the pages reach it through their PROPSHEETPAGE's lParam.
#pragma once

#include <compstui.h>
#include <prsht.h>
#include <windows.h>
#include <winddiui.h>

#include <JobDevmode.h>

#include "SettingOrigins.h"
#include "status/StatusQuery.h"

namespace ui {

inline constexpr int kMaxSheetPages = 20;

// A property page made from one of the driver's dialog templates.
inline constexpr ULONG_PTR kTemplatePage = 5;

// SheetPage flags.
inline constexpr LONG kPageHasHelp = 1;     // PSP_HASHELP
inline constexpr LONG kPageUsesIconId = 2;  // PSP_USEICONID
inline constexpr LONG kPageOwnModule = 4;   // the page's module instead of the driver's

struct SheetPage {
    ULONG_PTR kind;
    DLGPROC procedure;
    WORD templateId;
    HMODULE module;
    WORD iconId;
    LONG flags;
};

// What a page became: the library's handle for it, and the records that describe it to the
// library when it is added as a common page.
struct PageRecord {
    LONG_PTR handle;
    COMPROPSHEETUI common;
    DLGPAGE dialog;
};

// SheetState::mode.
inline constexpr LONG kDocumentSheet = 0;
inline constexpr LONG kAdvancedDocumentSheet = 1;
inline constexpr LONG kUserDefaultDocumentSheet = 2;
inline constexpr LONG kDeviceSheet = 3;

// One table of option records: `capacity` entries of a fixed size carved at `start`, `used` of
// them filled, `attempts` additions tried (what an overflow reports).
struct OptionTable {
    int capacity;
    BYTE* start;
    int used;
    int attempts;
};

enum OptionTableIndex {
    kItemTable,
    kTypeTable,
    kParamTable,
    kTextTable,
    kHalftoneTable,
    kCheckBoxTable,
    kPushButtonTable,
    kOptionTableCount
};

// SheetState::tableError: 0 none, 1 to 9 an overflow or a bad addition, this value closed.
inline constexpr LONG kTablesClosed = 256;

// The Paper page's part: its copy of the colour filter settings, which the colour adjustment
// dialog edits and the record receives when the page is left, its status worker, and where its
// printer-resident settings came from.
struct PaperPageState {
    FilterSettingsBlob filterSettings;
    StatusWorker worker;
    SettingOrigins origins;
};

struct SheetState {
    SheetState* selfStart;
    LONG recordSize;
    LONG pageCount;
    SheetPage pages[kMaxSheetPages];
    WCHAR helpFileName[MAX_PATH];
    HANDLE printer;
    WCHAR printerName[MAX_PATH];
    WCHAR helpFilePath[MAX_PATH];
    LONG permission;  // 1 when the caller may change printer-wide settings
    DWORD modeFlags;  // the document header's fMode; 0 for the device sheet
    LONG mode;
    JobDevmode* working;  // &workingRecord
    LONG tableError;
    HANDLE heap;
    HANDLE tableHeap;
    JobDevmode workingRecord;
    PageRecord pageRecords[kMaxSheetPages];
    PFNCOMPROPSHEET sheetCallback;
    HANDLE sheetHandle;
    OptionTable tables[kOptionTableCount];
    PaperPageState pageState;
    SheetState* selfEnd;
};

// Not null, and both self pointers and the size are the record's own.
bool IsValidSheetState(const SheetState* state);

// A document sheet's state from its header (device null) or a device sheet's (document null);
// null when neither is given, a heap cannot be made, the working record cannot be built, or
// the option tables fail (after their error box).
SheetState* CreateSheetState(const DOCUMENTPROPERTYHEADER* document,
                             const DEVICEPROPERTYHEADER* device);
// Waits for the Paper page's worker, then releases the tables and the record.
void DestroySheetState(SheetState* state);

// Joins the Paper page's status worker when it has one (its record is part of the state that
// the worker reads) and clears the Paper page's part.
void ResetPaperPageState(PaperPageState& pageState);

// The sheet state of a page whose WM_INITDIALOG kept its PROPSHEETPAGE in DWLP_USER; null
// before that, or when the PROPSHEETPAGE does not carry a valid state.
SheetState* PageSheetState(HWND page);

// Rebuilds the working record's public part for the sheet's printer.
void RefreshPublicDevmode(SheetState& state);
// Makes the library report CPSUI_OK for the sheet's first page, which brings SET_RESULT to
// the sheet callback; false when there is no such page or the library refused.
bool ReportSheetResult(SheetState& state);
// Tells the sheet that the page has changes (PSM_CHANGED), on the systems that show them.
void NotifyPageChanged(HWND page);

}  // namespace ui
