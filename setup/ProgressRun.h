// One progress run: the progress sheet shown modally on the caller's thread with the
// controller's progress page, while a worker thread runs the steps. Whatever ended the sheet,
// the page is then abandoned (the run is cancelled and every wait of the worker ends) and the
// worker is joined before the run returns, so neither the sheet, nor the controller, nor the
// page's events are ever destroyed under it, and no thread of the run outlives it.
#pragma once

#include <afxwin.h>

#include "ProgressSheet.h"
#include "pages/ProgressPage.h"

namespace setup {

// Adds the page to the sheet, puts it in wizard mode, starts `worker(context)` and shows the
// sheet; the sheet's answer (ID_WIZFINISH when the user pressed Finish). -1 when the run could
// not start (the page has no events, or no thread could be made): nothing was shown.
// The worker starts with CPrgGuide::WaitUntilReady and ends when that gives false.
INT_PTR RunProgress(CPrgSheet& sheet, CPrgGuide& page, AFX_THREADPROC worker, LPVOID context);

}  // namespace setup
