// How a property sheet moves between its pages and ends, with the notifications in the order
// Windows sends them: a page is left with PSN_KILLACTIVE (TRUE keeps it) and entered with
// PSN_SETACTIVE (-1 moves on, a template id jumps); OK and Apply leave the page, then send
// PSN_APPLY to every page made so far (an invalid answer stops and shows the page); Cancel asks
// PSN_QUERYCANCEL (TRUE keeps the sheet) and then sends PSN_RESET to every page made.
#include <windows.h>

#include "sheet.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

int Count(const Sheet& sheet) {
    return static_cast<int>(sheet.pages.size());
}

// Shows the current page and hides the others; the tabs follow.
void ShowCurrent(Sheet& sheet) {
    for (int i = 0; i < Count(sheet); ++i)
        if (HWND window = sheet.pages[static_cast<size_t>(i)].window)
            ShowWindow(window, i == sheet.current ? SW_SHOW : SW_HIDE);
    if (sheet.tabs && sheet.current >= 0)
        SendMessageW(sheet.tabs, TCM_SETCURSEL, static_cast<WPARAM>(sheet.current), 0);
}

// Makes the page's window when it is first shown, in the sheet's page area.
bool Create(Sheet& sheet, int index) {
    SheetEntry& entry = sheet.pages[static_cast<size_t>(index)];
    if (entry.window) return true;
    SheetPage* page = LivePage(entry.handle);
    if (!page) return false;
    entry.window = CreatePageWindow(*page, sheet.frame);
    if (!entry.window) return false;
    const RECT& a = sheet.pageArea;
    MoveWindow(entry.window, a.left, a.top, a.right - a.left, a.bottom - a.top, FALSE);
    return true;
}

}  // namespace

LRESULT NotifyPage(Sheet& sheet, int index, UINT code, LPARAM lParam) {
    if (index < 0 || index >= Count(sheet)) return 0;
    HWND window = sheet.pages[static_cast<size_t>(index)].window;
    if (!window) return 0;
    PSHNOTIFY notice{{sheet.frame, 0, code}, lParam};
    return SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

int PageOfResource(const Sheet& sheet, LRESULT answer) {
    for (int i = 0; i < Count(sheet); ++i) {
        SheetPage* page = LivePage(sheet.pages[static_cast<size_t>(i)].handle);
        if (page && reinterpret_cast<LRESULT>(page->record->pszTemplate) == answer) return i;
    }
    return -1;
}

bool ActivatePage(Sheet& sheet, int to, int direction) {
    int left = sheet.current;
    int firstMade = -1;
    for (int hops = 0; hops < Count(sheet); ++hops) {
        if (to < 0 || to >= Count(sheet) || !Create(sheet, to)) break;
        if (firstMade < 0) firstMade = to;
        sheet.current = to;  // the page being entered is the current one while it is told
        LRESULT answer = NotifyPage(sheet, to, PSN_SETACTIVE);
        if (answer == 0 || SheetEnded(sheet)) {
            ShowCurrent(sheet);
            return to != left;
        }
        to = answer == -1 ? to + direction : PageOfResource(sheet, answer);
    }
    sheet.current = left >= 0 ? left : firstMade;
    ShowCurrent(sheet);
    return sheet.current != left;
}

bool ChangePage(Sheet& sheet, int to, int direction) {
    if (to == sheet.current || to < 0 || to >= Count(sheet)) return false;
    if (NotifyPage(sheet, sheet.current, PSN_KILLACTIVE)) return false;
    return ActivatePage(sheet, to, direction);
}

void Apply(Sheet& sheet, bool ending) {
    if (NotifyPage(sheet, sheet.current, PSN_KILLACTIVE)) return;
    for (int i = 0; i < Count(sheet); ++i) {
        if (!sheet.pages[static_cast<size_t>(i)].window) continue;
        LRESULT answer = NotifyPage(sheet, i, PSN_APPLY, ending);
        if (SheetEnded(sheet)) return;
        if (answer == PSNRET_INVALID_NOCHANGEPAGE) return;
        if (answer == PSNRET_INVALID) {
            if (i != sheet.current) ActivatePage(sheet, i, 1);
            return;
        }
    }
    sheet.saved = true;
    sheet.changed.clear();
    EnableWindow(GetDlgItem(sheet.frame, ID_APPLY_NOW), FALSE);
    if (ending) EndSheet(sheet, SavedResult(sheet));
}

void Cancel(Sheet& sheet, bool force) {
    if (NotifyPage(sheet, sheet.current, PSN_QUERYCANCEL) && !force) return;
    for (int i = 0; i < Count(sheet); ++i) NotifyPage(sheet, i, PSN_RESET);
    EndSheet(sheet, sheet.saved ? SavedResult(sheet) : 0);
}

void EndSheet(Sheet& sheet, INT_PTR result) {
    if (sheet.ended) return;
    sheet.ended = true;
    sheet.result = result;
}

bool SheetEnded(const Sheet& sheet) {
    if (sheet.ended) return true;
    auto dialog = user::DialogOf(sheet.frame);
    return !dialog || dialog->ended;
}

INT_PTR SheetResult(const Sheet& sheet) {
    if (sheet.ended) return sheet.result;
    auto dialog = user::DialogOf(sheet.frame);
    return dialog ? dialog->result : -1;
}

INT_PTR SavedResult(const Sheet& sheet) {
    return sheet.restart ? sheet.restart : 1;
}

}  // namespace winplat::comctl
