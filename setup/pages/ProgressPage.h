// The progress page: one status text and up to two option buttons through which a step asks the
// user to choose. The worker drives it with the operations below; the user's presses reach the
// worker through two manual-reset events: NoCancel (unsignalled while a Cancel press is
// pending) and Continue (set when the user presses Next or Cancel). A third, Closed, is set
// when the sheet has ended, however it ended, and wakes the worker from every wait it makes on
// the page. The page belongs to the engine's controller, so its events live from the
// controller's making to its end; the worker reaches the page only through window messages and
// these events.
#pragma once

#include <atomic>

#include "pages/SetupPage.h"

namespace setup {

class CPrgGuide : public SetupPage {
  public:
    CPrgGuide();
    ~CPrgGuide() override;

    // Whether the events were made; a page without them cannot carry a run.
    bool HasEvents() const { return noCancel_ && continue_ && closed_; }

    // For the worker. Whether the page's window exists and is visible.
    bool IsPageReady() const;
    // Waits until the page is ready; false when the run was given up first (the sheet never
    // showed it).
    bool WaitUntilReady() const;
    // Shows the text and the options (absent or empty: the button is hidden); the first option
    // is checked, the second not.
    void SetStatus(LPCWSTR text, LPCWSTR first = nullptr, LPCWSTR second = nullptr);
    // Posts the wizard buttons (PSWIZB_*) to the sheet and, with cancelToClose 1, tells it that
    // the run can no longer be cancelled.
    void SetProgressButtons(DWORD flags, int cancelToClose);
    // 1 when a Cancel press was pending (the request is consumed), else 0.
    int TakeCancelRequest();
    // Enables Next and waits until the user presses Next or Cancel; then `answer`, when given,
    // is 0 for the first option checked, else 1.
    void AskChoice(int* answer);

    // Pauses for `milliseconds`; false when the sheet has ended (at once, or during the pause).
    bool Pause(DWORD milliseconds) const;
    // Waits for `process` to end; false when the sheet ended first.
    bool WaitForProgram(HANDLE process) const;
    // Whether the sheet has ended: nobody is left to answer a question.
    bool Abandoned() const { return abandoned_.load(); }

    // For the run: the sheet has ended (or never showed the page). A cancel request is raised
    // and every wait of the worker ends at once.
    void Abandon();

  protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;
    LRESULT OnWizardNext() override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    CStatic status_;
    CButton first_;
    CButton second_;
    HANDLE noCancel_;
    HANDLE continue_;
    HANDLE closed_;
    // The page's window while it exists, for the worker.
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> abandoned_{false};
};

}  // namespace setup
