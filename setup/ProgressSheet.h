// The progress sheet: the sheet shown while a worker runs the install or uninstall steps, with
// the progress page as its only page. Its only way out is Finish, which the worker enables at
// the end: Cancel only raises a request on the page, and WM_CLOSE is ignored. It carries the
// run's restart flag, which the steps set and the finish steps read, and lets a step wait for
// a program as long as the sheet is up.
#pragma once

#include <cstdint>

#include "SetupSheet.h"

namespace setup {

class CPrgSheet : public SetupSheet {
  public:
    CPrgSheet(LPCWSTR title, CWnd* parent, UINT firstPage = 0)
        : SetupSheet(title, parent, firstPage) {}

    // 1 once a step needs a restart of the computer; only the worker touches it during a run.
    int32_t rebootFlag = 0;

    // Waits for `process` to end; false when the sheet ended first (its progress page wakes the
    // wait; a sheet without one waits for the program alone).
    bool WaitForProgram(HANDLE process) const;

  protected:
    void OnClose() {}

    DECLARE_MESSAGE_MAP()
};

}  // namespace setup
