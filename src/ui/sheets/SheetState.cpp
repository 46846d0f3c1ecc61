// Making and releasing a sheet's state: its private heap, the working record built from the
// printer's settings (and the caller's DEVMODE for a document sheet), its pages, its option
// tables and the common page records of its pages.
#include "SheetState.h"

#include <DevmodeMerge.h>
#include <DriverProcess.h>
#include <ModelTables.h>
#include <OsVersion.h>
#include <SpoolerAccess.h>
#include <winplat/strings.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "OptionTables.h"
#include "SheetPages.h"

namespace ui {
namespace {

constexpr int kPrinterNameSelector = 14;
constexpr int kDriverDirectorySelector = 100;
constexpr int kHelpFileSelector = 110;

// Copies at most MAX_PATH - 1 characters and always terminates, so a longer name is cut rather
// than overrunning the buffer; a null source gives an empty name.
void CopyName(WCHAR (&to)[MAX_PATH], LPCWSTR from) {
    const size_t length = from ? winplat::BoundedLength(from, MAX_PATH - 1) : 0;
    std::copy(from, from + length, to);
    to[length] = 0;
}

// The header's name, or the name the printer handle reports.
void TakePrinterName(SheetState& state, LPCWSTR name, HANDLE printer) {
    // A name in the header wins over the handle, so the handle is asked only when no name was
    // passed; with neither, printerName keeps its zeroed contents.
    if (name)
        CopyName(state.printerName, name);
    else if (printer)
        common::GetPrinterField(printer, nullptr, state.printerName, sizeof state.printerName,
                                kPrinterNameSelector);
}

// Compares by length first, then character by character with only ASCII A to Z folded to lower
// case, so "EXPLORER.EXE" matches "explorer.exe" but other letters must match exactly.
bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
               return lower(x) == lower(y);
           });
}

// On the oldest systems the shell's own printer folder asks for the document defaults with
// mode 0: the same DEVMODE in and out and no output size.
bool ShellAsksForDefaults(const DOCUMENTPROPERTYHEADER& header) {
    // Each test returns false as soon as it fails, so the module path is only read when the
    // system, the driver option and the header shape all fit.
    if (common::GetOsVersionCode() != common::kOsWindows2000) return false;
    if (common::GetDriverOption(static_cast<SHORT>(common::kOsWindows2000 - 100)) != 1)
        return false;
    if (header.pdmIn != header.pdmOut || header.cbOut != 0) return false;
    WCHAR system[MAX_PATH] = {}, program[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || !GetModuleFileNameW(nullptr, program, MAX_PATH)) return false;
    // Drops the last path component of the system directory to get its parent, e.g.
    // "C:\Windows\system32" becomes "C:\Windows" and the expected program is
    // "C:\Windows\explorer.exe"; a path without a backslash is kept whole.
    std::u16string windows(system, length);
    windows.resize(windows.find_last_of(u'\\') == std::u16string::npos
                       ? windows.size()
                       : windows.find_last_of(u'\\'));
    return SameText(program, windows + u"\\explorer.exe");
}

void TakeDocumentHeader(SheetState& state, const DOCUMENTPROPERTYHEADER& header) {
    state.printer = header.hPrinter;
    TakePrinterName(state, header.pszPrinterName, header.hPrinter);
    // DM_ADVANCED takes precedence over DM_USER_DEFAULT: an fMode with both bits set gives the
    // advanced sheet, and neither bit gives the plain document sheet.
    state.mode = (header.fMode & DM_ADVANCED)       ? kAdvancedDocumentSheet
                 : (header.fMode & DM_USER_DEFAULT) ? kUserDefaultDocumentSheet
                                                    : kDocumentSheet;
    // Only a plain document sheet can be turned into the user-default one; the advanced and
    // user-default modes are kept as the flags chose them.
    if (state.mode == kDocumentSheet && ShellAsksForDefaults(header))
        state.mode = kUserDefaultDocumentSheet;
    state.permission = (header.fMode & DM_NOPERMISSION) ? 0 : 1;
    state.modeFlags = header.fMode;
}

void TakeDeviceHeader(SheetState& state, const DEVICEPROPERTYHEADER& header) {
    state.printer = header.hPrinter;
    TakePrinterName(state, header.pszPrinterName, header.hPrinter);
    state.mode = kDeviceSheet;
    state.modeFlags = 0;
    state.permission = (header.Flags & DPS_NOPERMISSION) ? 0 : 1;
}

void AddPage(SheetState& state, DLGPROC procedure, WORD templateId) {
    // Pages beyond kMaxSheetPages (20) are dropped without any report, so pageCount never exceeds
    // the size of pages and pageRecords.
    if (state.pageCount >= kMaxSheetPages) return;
    state.pages[state.pageCount++] = SheetPage{kTemplatePage, procedure, templateId, nullptr, 0, 0};
}

void SetupSheetPages(SheetState& state) {
    // The document sheets get the Paper page first and the Version page second; the device sheet
    // adds nothing here.
    if (state.mode != kDeviceSheet) {
        AddPage(state, PaperPageProc, kPaperPageTemplate);
        AddPage(state, VersionPageProc, kVersionPageTemplate);
    }
    // A sheet without pages of its own design (the device sheet) gets the driver's minimal
    // page, which reports the result when the sheet is confirmed.
    if (state.pageCount == 0) AddPage(state, DevicePageProc, kDevicePageTemplate);
}

void ResolveHelpFile(SheetState& state) {
    // With a help file name, the path is the driver directory plus that name; if the directory
    // cannot be read, helpFilePath keeps what it held. Without a name, the printer reports the
    // full path directly.
    if (state.helpFileName[0]) {
        WCHAR directory[MAX_PATH] = {};
        if (!common::GetPrinterField(state.printer, state.printerName, directory, sizeof directory,
                                     kDriverDirectorySelector))
            return;
        std::u16string path = std::u16string(directory) + u"\\" + state.helpFileName;
        CopyName(state.helpFilePath, path.c_str());
    } else {
        common::GetPrinterField(state.printer, state.printerName, state.helpFilePath,
                                sizeof state.helpFilePath, kHelpFileSelector);
    }
}

void FillCommonPageRecord(SheetState& state, int index, OPTITEM* items, WORD itemCount) {
    const SheetPage& page = state.pages[index];
    PageRecord& record = state.pageRecords[index];
    // The dialog record belongs to the page's own PageRecord, and pDlgPage below points at it, so
    // the record must stay at a fixed address for as long as the library may read it.
    record.dialog = DLGPAGE{sizeof(DLGPAGE), 0, page.procedure, nullptr, 0, {page.templateId}};
    COMPROPSHEETUI& common = record.common;
    common.cbSize = sizeof common;
    // Update permission is granted only when the header did not carry the no-permission flag.
    common.Flags = state.permission == 1 ? CPSUIF_UPDATE_PERMISSION : 0;
    common.hInstCaller = common::GetDriverModule();
    common.pCallerName = const_cast<LPWSTR>(u"");
    // UserData carries the state back to the sheet's callbacks, so the state must outlive every
    // use the library makes of this record.
    common.UserData = reinterpret_cast<ULONG_PTR>(&state);
    common.pHelpFile = state.helpFilePath;
    common.pOptItem = items;
    common.cOptItem = itemCount;
    common.pDlgPage = &record.dialog;
    common.cDlgPage = 1;
    common.pOptItemName = const_cast<LPWSTR>(u"");
    common.CallerVersion = common::GetDriverVersion();
}

// The header items and common page records of the template pages; false after an error box.
bool DescribePages(SheetState& state) {
    for (int i = 0; i < state.pageCount; ++i) {
        if (state.pages[i].kind != kTemplatePage) continue;
        // Items are appended to one shared table, so the count of used entries before this page
        // marks where its own header items begin.
        const int before = state.tables[kItemTable].used;
        AddPageHeaderItem(state, i);
        if (state.tableError != 0) {
            ShowTableError(state);
            return false;
        }
        // The page's items are the entries added by this call: with 3 entries used before and 5
        // after, items starts at entry 3 and the count is 2.
        auto* items = reinterpret_cast<OPTITEM*>(state.tables[kItemTable].start) + before;
        FillCommonPageRecord(state, i, items,
                             static_cast<WORD>(state.tables[kItemTable].used - before));
    }
    // Marks the tables closed once every page has its record, so that later additions are not
    // taken as part of any page.
    state.tableError = kTablesClosed;
    return true;
}

}  // namespace

bool IsValidSheetState(const SheetState* state) {
    // The two self pointers at either end and the stored size must all match, so a pointer to some
    // other block, or a record whose start or end was overwritten, fails the check.
    return state && state->selfStart == state && state->selfEnd == state &&
           state->recordSize == static_cast<LONG>(sizeof(SheetState));
}

SheetState* CreateSheetState(const DOCUMENTPROPERTYHEADER* document,
                             const DEVICEPROPERTYHEADER* device) {
    // Exactly one header is expected; when both are given, the document header is used and the
    // device header is ignored.
    if (!document && !device) return nullptr;
    // A private growable heap (maximum 0) is made for this one sheet, so destroying it frees the
    // state and everything else allocated from it in one step.
    HANDLE heap = HeapCreate(0, sizeof(SheetState), 0);
    if (!heap) return nullptr;
    // Zeroed memory gives pageCount 0, null tableHeap, zero tableError and empty names, which
    // later steps depend on, e.g. SetupSheetPages adding the device page only when no pages exist
    // yet.
    auto* state = static_cast<SheetState*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(SheetState)));
    if (!state) {
        HeapDestroy(heap);
        return nullptr;
    }
    // The self pointers and size are set first, so the state passes IsValidSheetState from here
    // on, including on the error paths below.
    state->selfStart = state->selfEnd = state;
    state->recordSize = sizeof(SheetState);
    state->heap = heap;
    state->working = &state->workingRecord;

    DWORD built = 0;
    if (document) {
        TakeDocumentHeader(*state, *document);
        // A document sheet without an input DEVMODE asks for the defaults request; with one, its
        // settings are merged into the working record.
        const common::DevmodeRequest request =
            document->pdmIn ? common::kDocumentSheetRequest : common::kDocumentSheetDefaultsRequest;
        built =
            common::ProcessDevmode(state->working, document->pdmIn, document->hPrinter,
                                   document->pszPrinterName, nullptr, request.flags, request.tag);
    } else {
        TakeDeviceHeader(*state, *device);
        built = common::ProcessDevmode(
            state->working, nullptr, device->hPrinter, device->pszPrinterName, nullptr,
            common::kDeviceSheetRequest.flags, common::kDeviceSheetRequest.tag);
    }
    // A sheet over a zero record would show and store nothing sound: no record, no sheet.
    if (!built) {
        // Each error path goes through DestroySheetState, which destroys the heap and with it the
        // state, so the returned null is the only thing the caller keeps.
        DestroySheetState(state);
        return nullptr;
    }

    SetupSheetPages(*state);
    // Only template pages get option-table space, so the count is taken after the pages are set up
    // and before the tables are allocated.
    const int templatePages = static_cast<int>(
        std::count_if(state->pages, state->pages + state->pageCount,
                      [](const SheetPage& page) { return page.kind == kTemplatePage; }));
    if (!AllocateOptionTables(*state, templatePages)) {
        DestroySheetState(state);
        return nullptr;
    }
    // Clears the Paper page's part before any page can start a status worker.
    ResetPaperPageState(state->pageState);
    ResolveHelpFile(*state);
    if (!DescribePages(*state)) {
        DestroySheetState(state);
        return nullptr;
    }
    return state;
}

void DestroySheetState(SheetState* state) {
    if (!state) return;
    // Waits for the Paper page's worker first, because it reads this state; destroying the heap
    // while it runs would leave it reading freed memory.
    ResetPaperPageState(state->pageState);
    if (state->tableHeap) HeapDestroy(state->tableHeap);
    // After this the state pointer is dangling; the caller must not use it or destroy it again.
    HeapDestroy(state->heap);  // the record itself is one of its blocks
}

}  // namespace ui
