/*
 * Routes a step's wait for a program through the sheet's first page when that page is a progress
 * page.
 */
#include "ProgressSheet.h"

#include "pages/ProgressPage.h"

namespace setup {

bool CPrgSheet::WaitForProgram(HANDLE process) const {
    const auto* page = GetPageCount() > 0 ? dynamic_cast<const CPrgGuide*>(GetPage(0)) : nullptr;
    if (page) return page->WaitForProgram(process);
    // Without a progress page, only the program's end can end the wait.
    return WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
}

BEGIN_MESSAGE_MAP(CPrgSheet, SetupSheet)
ON_WM_CLOSE()
END_MESSAGE_MAP()

}  // namespace setup
