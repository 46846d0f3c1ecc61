// A wizard's buttons: Next and Back ask the current page first (PSN_WIZNEXT, PSN_WIZBACK: 0
// moves one page, -1 stays, a template id jumps there) and then move as a page switch does;
// Finish asks PSN_WIZFINISH (TRUE, or a window to focus, keeps the wizard) and ends it. The page
// chooses which buttons a person can press with PSM_SETWIZBUTTONS; Finish takes Next's place.
#include <windows.h>

#include "sheet.h"

namespace winplat::comctl {
namespace {

void Move(Sheet& sheet, UINT code, int direction) {
    LRESULT answer = NotifyPage(sheet, sheet.current, code);
    if (answer == -1 || SheetEnded(sheet)) return;
    int to = answer == 0 ? sheet.current + direction : PageOfResource(sheet, answer);
    ChangePage(sheet, to, direction);
}

}  // namespace

void WizardNext(Sheet& sheet) {
    Move(sheet, PSN_WIZNEXT, 1);
}

void WizardBack(Sheet& sheet) {
    Move(sheet, PSN_WIZBACK, -1);
}

void WizardFinish(Sheet& sheet) {
    if (NotifyPage(sheet, sheet.current, PSN_WIZFINISH) || SheetEnded(sheet)) return;
    sheet.saved = true;
    EndSheet(sheet, SavedResult(sheet));
}

void SetWizardButtons(Sheet& sheet, DWORD flags) {
    HWND next = GetDlgItem(sheet.frame, ID_WIZNEXT);
    HWND finish = GetDlgItem(sheet.frame, ID_WIZFINISH);
    bool finishing = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    EnableWindow(GetDlgItem(sheet.frame, ID_WIZBACK), (flags & PSWIZB_BACK) != 0);
    EnableWindow(next, (flags & PSWIZB_NEXT) != 0);
    EnableWindow(finish, (flags & PSWIZB_FINISH) != 0);
    ShowWindow(next, finishing ? SW_HIDE : SW_SHOW);
    ShowWindow(finish, finishing ? SW_SHOW : SW_HIDE);
    SendMessageW(sheet.frame, DM_SETDEFID, finishing ? ID_WIZFINISH : ID_WIZNEXT, 0);
}

}  // namespace winplat::comctl
