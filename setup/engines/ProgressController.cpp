#include "engines/ProgressController.h"

namespace setup {

int ProgressController::CheckCancelRequest() {
    if (progressPage.TakeCancelRequest() != 1) return 0;
    if (progressSheet->ShowSheetMessage(cancelQuestion_, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        cancelFlag = 1;
    return 1;
}

void ProgressController::WaitForNext() {
    CheckCancelRequest();
    if (cancelFlag == 1) return;
    do {
        progressPage.AskChoice(nullptr);
    } while (CheckCancelRequest() == 1 && cancelFlag != 1);
}

void ProgressController::ShowStatus(UINT id) {
    CString text;
    text.LoadString(id);
    progressPage.SetStatus(text);
}

}  // namespace setup
