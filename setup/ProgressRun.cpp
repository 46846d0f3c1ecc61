#include "ProgressRun.h"

#include <memory>

namespace setup {
namespace {

// Waits for the worker to end. It may be sending to the page's controls (a status text) when
// the sheet ends, and such a message is answered only while this thread takes its messages, as
// in Windows: they are answered while the run waits.
void JoinWorker(std::unique_ptr<CWinThread>& thread) {
    MSG message;
    while (WaitForSingleObject(*thread, 10) == WAIT_TIMEOUT)
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    thread.reset();
}

}  // namespace

INT_PTR RunProgress(CPrgSheet& sheet, CPrgGuide& page, AFX_THREADPROC worker, LPVOID context) {
    if (!page.HasEvents()) return -1;
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    std::unique_ptr<CWinThread> thread(AfxBeginThread(worker, context));
    if (!thread) return -1;
    INT_PTR result = sheet.DoModal();
    page.Abandon();
    JoinWorker(thread);
    return result;
}

}  // namespace setup
