#include "ProgressRun.h"

#include <memory>

namespace setup {

INT_PTR RunProgress(CPrgSheet& sheet, CPrgGuide& page, AFX_THREADPROC worker, LPVOID context) {
    if (!page.HasEvents()) return -1;
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    std::unique_ptr<CWinThread> thread(AfxBeginThread(worker, context));
    if (!thread) return -1;
    INT_PTR result = sheet.DoModal();
    page.Abandon();
    thread.reset();  // waits for the worker
    return result;
}

}  // namespace setup
