// What the property sheet's files share: the page made by CreatePropertySheetPageW, the state of
// a running sheet, and the steps that move it (pages, notifications, wizard buttons, frame).
#pragma once

#include <commctrl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace winplat::comctl {

// A page handle's object: the sheet's copy of the caller's record, the bytes the caller put
// after it included, and the activation context its window is made and run in.
struct SheetPage {
    std::unique_ptr<std::max_align_t[]> storage;
    PROPSHEETPAGEW* record;  // the copy, in storage
    HANDLE context;          // nullptr when none
};

// A text given as a string or as the id of a string of `instance`; "" when there is none.
std::u16string ResourceText(HINSTANCE instance, LPCWSTR text);
// The page object of a live handle; nullptr for any other value (destroyed, never made).
SheetPage* LivePage(HPROPSHEETPAGE handle);
// Asks the page's callback (PSPCB_CREATE), then makes its window from its template as a child
// of the sheet, WM_INITDIALOG getting the record's address, the page's context active; nullptr
// (with the last error) when the callback refuses or the template is missing.
HWND CreatePageWindow(SheetPage& page, HWND sheet);
// The page's tab text: its own title (PSP_USETITLE) or its template's caption.
std::u16string PageTitle(const SheetPage& page);
// The size of the page's template in the sheet's dialog units (a page in a font of its own
// converted from its font's units); 0 by 0 when it is missing.
SIZE PageUnits(const SheetPage& page);

struct SheetEntry {
    HPROPSHEETPAGE handle;
    HWND window = nullptr;  // made when the page is first shown
};

struct Sheet {
    HWND frame = nullptr;
    HINSTANCE instance = nullptr;
    bool wizard = false;
    std::vector<SheetEntry> pages;
    int current = -1;
    RECT pageArea{};         // where pages go in the frame's client area, in pixels
    HWND tabs = nullptr;     // the tab control of a normal sheet
    std::set<HWND> changed;  // pages that sent PSM_CHANGED since the last apply
    bool saved = false;      // an apply went through
    INT_PTR restart = 0;     // ID_PSRESTARTWINDOWS or ID_PSREBOOTSYSTEM, asked by a page
    bool ended = false;
    INT_PTR result = 0;
};

// Pages and notifications (navigation.cpp).
// Sends a notification to a created page; its answer (DWLP_MSGRESULT), 0 when not created.
LRESULT NotifyPage(Sheet& sheet, int index, UINT code, LPARAM lParam = 0);
// The index of the page whose template a notification's answer names; -1 when none.
int PageOfResource(const Sheet& sheet, LRESULT answer);
// Leaves the current page (PSN_KILLACTIVE, which may veto) for `to`; whether it moved.
bool ChangePage(Sheet& sheet, int to, int direction);
// Makes `to` the current page: created when first shown, then PSN_SETACTIVE, whose answer may
// move on in `direction` (-1) or to another page (its resource id). When none accepts, the page
// left stays (at the start, the first page made); whether the current page changed.
bool ActivatePage(Sheet& sheet, int to, int direction);
// OK (`ending`) or Apply: PSN_KILLACTIVE, then PSN_APPLY to every created page.
void Apply(Sheet& sheet, bool ending);
// Cancel: PSN_QUERYCANCEL (which may veto, unless `force`), then PSN_RESET to created pages.
void Cancel(Sheet& sheet, bool force);
void EndSheet(Sheet& sheet, INT_PTR result);
// Whether the sheet has ended, by its buttons or by EndDialog on its frame, and with what.
bool SheetEnded(const Sheet& sheet);
INT_PTR SheetResult(const Sheet& sheet);
// What a sheet that went through (OK, Finish) answers: 1, or the restart a page asked for.
INT_PTR SavedResult(const Sheet& sheet);

// The wizard's buttons (wizard.cpp).
void WizardNext(Sheet& sheet);
void WizardBack(Sheet& sheet);
void WizardFinish(Sheet& sheet);
// Enables, disables and shows Back, Next and Finish as PSM_SETWIZBUTTONS asks.
void SetWizardButtons(Sheet& sheet, DWORD flags);

}  // namespace winplat::comctl
