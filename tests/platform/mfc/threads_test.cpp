/*
 * Tests AfxBeginThread together with the scripted wizard loop. WorkPage starts a worker when the
 * page is entered. The worker sets the page's text from its own thread, then posts kDone. The
 * handler for kDone runs on the sheet's thread, records the result and enables Finish. The other
 * tests check that deleting a CWinThread waits for its thread, and that refused requests return
 * null without running the function.
 */
#include <winplat/control/scripted_user.h>

#include <atomic>
#include <memory>

#include "mfc_fixture.h"

namespace mfc_test {
namespace {

using namespace winplat::control;

constexpr UINT kDone = WM_APP + 7;

// A page whose worker, started when the page is entered, writes into the page's text (a send
// across threads) and then posts its result to the page, which offers Finish.
class WorkPage : public CPropertyPage {
  public:
    WorkPage() : CPropertyPage(kListPage) {}
    // The page owns the thread object; as the second test shows, deleting it waits for the thread
    // to end.
    ~WorkPage() override { delete worker; }

    CWinThread* worker = nullptr;
    // Set by OnDone from the posted LPARAM, and polled by the script's WaitUntil.
    std::atomic<LPARAM> done{0};
    DWORD handlerThread = 0;

  protected:
    BOOL OnSetActive() override {
        // No wizard buttons are enabled until the worker reports back.
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(0);
        // The check keeps a second activation from starting a second worker.
        if (!worker) worker = AfxBeginThread(&WorkPage::Work, this);
        return CPropertyPage::OnSetActive();
    }
    static UINT Work(LPVOID self) {
        auto* page = static_cast<WorkPage*>(self);
        CWnd* text = CWnd::FromHandle(page->m_hWnd)->GetDlgItem(kText);  // this thread's own
        text->SetWindowText(u"working");
        // A post rather than a send, so OnDone runs on the page's own thread; 42 is the result
        // that the script waits for.
        page->PostMessage(kDone, 0, 42);
        // The exit code that the test reads back after joining.
        return 5;
    }
    LRESULT OnDone(WPARAM, LPARAM result) {
        handlerThread = GetCurrentThreadId();
        done = result;
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_FINISH);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WorkPage, CPropertyPage)
ON_MESSAGE(kDone, OnDone)
END_MESSAGE_MAP()

using Threads = MfcTest;

TEST_F(Threads, AWorkerPostsToItsPageAndIsJoined) {
    WorkPage page;
    CPropertySheet sheet(u"Progress");
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    ExpectModal(ModalKind::kWizard, u"Progress", [&](HWND s) {
        ASSERT_TRUE(WaitUntil(s, [&] { return page.done.load() == 42; }));
        WCHAR shown[16] = {};
        GetDlgItemTextW(CurrentPage(s), kText, shown, 16);
        EXPECT_EQ(std::u16string(shown), u"working");
        ASSERT_TRUE(WaitUntil(s, [&] { return IsWindowEnabled(GetDlgItem(s, ID_WIZFINISH)); }));
        EXPECT_TRUE(PressFinish(s));
    });
    DWORD sheetThread = GetCurrentThreadId();
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    ASSERT_NE(page.worker, nullptr);
    EXPECT_EQ(page.handlerThread, sheetThread);  // the post ran on the page's thread
    // The worker must have ended within 5 seconds before its exit code of 5 is read.
    EXPECT_EQ(WaitForSingleObject(page.worker->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(page.worker->m_hThread, &code));
    EXPECT_EQ(code, 5u);
}

UINT Slow(LPVOID flag) {
    // The 50 ms sleep keeps the flag false unless deleting the thread object waits for the thread.
    Sleep(50);
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 0;
}

TEST_F(Threads, DeletingTheThreadObjectWaitsForTheThread) {
    std::atomic<bool> finished{false};
    std::unique_ptr<CWinThread> thread(AfxBeginThread(&Slow, &finished));
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    // Deleting the object blocks until Slow has set the flag.
    thread.reset();
    EXPECT_TRUE(finished);
}

TEST_F(Threads, RefusesWhatItCannotDo) {
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
    std::atomic<bool> finished{false};
    // With creation flags of 4, the call returns null and Slow never runs.
    EXPECT_EQ(AfxBeginThread(&Slow, &finished, THREAD_PRIORITY_NORMAL, 0, 4), nullptr);
    EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace mfc_test
