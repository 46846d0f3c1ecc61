// What an engine's controller shares with every engine: the progress page it owns (built with
// the controller, so its events outlive any sheet), the progress sheet of the run, and the
// run's cancel flag, with the two waits built on the page: the cancel check with its confirming
// question, and the wait for Next; and the run of the progress sheet itself.
#pragma once

#include <cstdint>

#include "ProgressSheet.h"
#include "pages/ProgressPage.h"

namespace setup {

class ProgressController {
  public:
    // `cancelQuestion`: the string that asks whether the user wants to cancel.
    explicit ProgressController(UINT cancelQuestion) : cancelQuestion_(cancelQuestion) {}

    CPrgGuide progressPage;
    CPrgSheet* progressSheet = nullptr;  // set for the progress run
    // 1 once the user answered Yes to the cancel question; only the worker touches it.
    int32_t cancelFlag = 0;

    // 1 when the user had pressed Cancel since the last check (the question is asked, and Yes
    // sets the cancel flag), else 0; once the sheet has ended, 1 with the cancel flag set and
    // no question.
    int CheckCancelRequest();
    // Waits until the user presses Next, or cancels (Cancel answered Yes); with `choice`, the
    // option the user picked on the page (0 the first, 1 the second).
    void WaitForNext(int* choice = nullptr);
    // Shows a progress sheet titled `title` while `worker` runs with this controller as its
    // context; 1 when the sheet was shown, 0 when the run could not start.
    int RunProgressSheet(LPCWSTR title, CWnd* parent, AFX_THREADPROC worker);
    // Shows string `id` as the status, without options.
    void ShowStatus(UINT id);

  private:
    UINT cancelQuestion_;
};

}  // namespace setup
