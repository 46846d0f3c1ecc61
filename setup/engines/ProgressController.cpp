/*
 * Implements the shared cancel check, the Next wait, the progress run and status text, all through
 * progressPage. progressSheet is valid only while RunProgressSheet runs.
 */
#include "engines/ProgressController.h"

#include "ProgressRun.h"

namespace setup {

int ProgressController::CheckCancelRequest() {
    const int requested = progressPage.TakeCancelRequest();
    // A sheet that has ended cancels the run: nobody is left to answer the question.
    if (progressPage.Abandoned()) {
        cancelFlag = 1;
        return 1;
    }
    if (requested != 1) return 0;
    // A No leaves cancelFlag at 0 but still returns 1.
    if (progressSheet->ShowSheetMessage(cancelQuestion_, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        cancelFlag = 1;
    return 1;
}

void ProgressController::WaitForNext(int* choice) {
    CheckCancelRequest();
    if (cancelFlag == 1) return;
    // The choice is asked again after each Cancel that was answered No.
    do {
        progressPage.AskChoice(choice);
    } while (CheckCancelRequest() == 1 && cancelFlag != 1);
}

int ProgressController::RunProgressSheet(LPCWSTR title, CWnd* parent, AFX_THREADPROC worker) {
    CPrgSheet sheet(title, parent);
    // Points at a local sheet, so it is cleared once the run returns.
    progressSheet = &sheet;
    const INT_PTR shown = RunProgress(sheet, progressPage, worker, this);
    progressSheet = nullptr;
    return shown == -1 ? 0 : 1;
}

void ProgressController::ShowStatus(UINT id) {
    CString text;
    text.LoadString(id);
    progressPage.SetStatus(text);
}

}  // namespace setup
