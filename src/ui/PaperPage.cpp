// The Paper page's frame: its template with none of its controls yet, and a procedure that
// reports the sheet's result when the sheet is confirmed.
#include "SheetPages.h"
#include "SheetState.h"

namespace ui {

INT_PTR CALLBACK PaperPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        return TRUE;
    }
    SheetState* state = PageSheetState(page);
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && state && notice && notice->code == PSN_APPLY)
        ReportSheetResult(*state);
    return FALSE;
}

}  // namespace ui
