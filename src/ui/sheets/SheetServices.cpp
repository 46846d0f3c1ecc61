// What the pages ask of their sheet: their state, the public part of the working record, the
// report of the sheet's result, and the sheet's changed mark.
#include <DevmodeDefaults.h>
#include <OsVersion.h>

#include "SheetState.h"

namespace ui {

void ResetPaperPageState(PaperPageState& pageState) {
    // The worker writes into its record until it ends: join it before the record goes.
    WaitStatusQuery(pageState.worker);
    pageState = PaperPageState{};
}

SheetState* PageSheetState(HWND page) {
    auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!record) return nullptr;
    auto* state = reinterpret_cast<SheetState*>(record->lParam);
    return IsValidSheetState(state) ? state : nullptr;
}

void RefreshPublicDevmode(SheetState& state) {
    common::FillPublicDevmode(state.working, state.printer, state.printerName);
}

bool ReportSheetResult(SheetState& state) {
    if (state.pageCount < 1 || state.pages[0].kind != kTemplatePage || !state.sheetCallback)
        return false;
    return state.sheetCallback(state.sheetHandle, CPSFUNC_SET_RESULT, state.pageRecords[0].handle,
                               CPSUI_OK) != 0;
}

void NotifyPageChanged(HWND page) {
    if (common::GetOsVersionCode() >= common::kOsWindows2000)
        SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

}  // namespace ui
