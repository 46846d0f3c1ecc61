// The device sheet's page: it shows the printer's name and, when the sheet is confirmed,
// reports the result, so that the sheet callback stores the printer-wide settings.
#include "sheets/SheetPages.h"
#include "sheets/SheetState.h"

namespace ui {
namespace {

constexpr int kPrinterNameText = 1001;

}  // namespace

INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        if (SheetState* state = PageSheetState(page))
            SetDlgItemTextW(page, kPrinterNameText, state->printerName);
        return TRUE;
    }
    if (message != WM_NOTIFY || !lParam) return FALSE;
    SheetState* state = PageSheetState(page);
    if (state && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY)
        ReportSheetResult(*state);
    return FALSE;
}

}  // namespace ui
