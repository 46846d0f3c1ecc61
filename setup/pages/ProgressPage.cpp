#include "pages/ProgressPage.h"

#include "SetupSheet.h"
#include "resources/ResourceIds.h"

namespace setup {
namespace {

// The worker reaches the page's controls through their windows, never through the page's
// control objects, which the sheet's thread detaches when the page goes.
void ShowOption(HWND page, int id, LPCWSTR text, int check) {
    HWND button = ::GetDlgItem(page, id);
    if (!text || !*text) {
        ::ShowWindow(button, SW_HIDE);
        return;
    }
    ::ShowWindow(button, SW_SHOW);
    ::SetWindowTextW(button, text);
    if (check) ::SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPrgGuide, SetupPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPrgGuide::CPrgGuide()
    : SetupPage(kProgressDialog),
      noCancel_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      continue_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      closed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CPrgGuide::~CPrgGuide() {
    for (HANDLE event : {noCancel_, continue_, closed_})
        if (event) CloseHandle(event);
}

void CPrgGuide::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, kProgressStatus, status_);
    DDX_Control(exchange, kProgressFirstOption, first_);
    DDX_Control(exchange, kProgressSecondOption, second_);
}

BOOL CPrgGuide::OnInitDialog() {
    SetupPage::OnInitDialog();
    ApplyPageFont({kProgressStatus, kProgressFirstOption, kProgressSecondOption});
    status_.SetWindowText(u"");
    first_.ShowWindow(SW_HIDE);
    second_.ShowWindow(SW_HIDE);
    window_.store(m_hWnd);
    return TRUE;
}

void CPrgGuide::OnDestroy() {
    window_.store(nullptr);
    Default();
}

BOOL CPrgGuide::OnSetActive() {
    if (auto* sheet = dynamic_cast<SetupSheet*>(GetParent())) {
        sheet->RestoreSheetTitle();
        sheet->PostMessage(PSM_SETWIZBUTTONS, 0, 0);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CPrgGuide::OnQueryCancel() {
    ResetEvent(noCancel_);
    SetEvent(continue_);
    return FALSE;
}

LRESULT CPrgGuide::OnWizardNext() {
    SetEvent(continue_);
    return -1;
}

bool CPrgGuide::IsPageReady() const {
    HWND window = window_.load();
    return window && ::IsWindow(window) && ::IsWindowVisible(window);
}

bool CPrgGuide::WaitUntilReady() const {
    while (!IsPageReady()) {
        if (abandoned_.load()) return false;
        Sleep(10);
    }
    return true;
}

void CPrgGuide::SetStatus(LPCWSTR text, LPCWSTR first, LPCWSTR second) {
    HWND page = window_.load();
    if (!page) return;
    ::SetDlgItemTextW(page, kProgressStatus, text ? text : u"");
    ::CheckDlgButton(page, kProgressFirstOption, BST_UNCHECKED);
    ::CheckDlgButton(page, kProgressSecondOption, BST_UNCHECKED);
    ShowOption(page, kProgressFirstOption, first, 1);
    ShowOption(page, kProgressSecondOption, second, 0);
}

void CPrgGuide::SetProgressButtons(DWORD flags, int cancelToClose) {
    HWND sheet = ::GetParent(window_.load());
    if (!sheet) return;
    PostMessageW(sheet, PSM_SETWIZBUTTONS, 0, flags);
    if (cancelToClose == 1) SendMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

int CPrgGuide::TakeCancelRequest() {
    // Only a NoCancel event that is there and unsignalled is a pending press.
    bool pending = WaitForSingleObject(noCancel_, 0) == WAIT_TIMEOUT;
    if (pending) SetEvent(continue_);
    SetEvent(noCancel_);
    return pending ? 1 : 0;
}

void CPrgGuide::AskChoice(int* answer) {
    // The event is reset before Next is offered, so that a press the moment Next is enabled
    // ends this wait instead of being lost.
    ResetEvent(continue_);
    SetProgressButtons(PSWIZB_NEXT, 0);
    // A Cancel pressed before the reset has already raised its request: the wait ends at once,
    // as it does for one pressed during the wait.
    bool cancelPending = WaitForSingleObject(noCancel_, 0) == WAIT_TIMEOUT;
    if (!cancelPending && !abandoned_.load()) WaitForSingleObject(continue_, INFINITE);
    SetProgressButtons(0, 0);
    if (answer)
        *answer = ::IsDlgButtonChecked(window_.load(), kProgressFirstOption) == BST_CHECKED ? 0 : 1;
}

bool CPrgGuide::Pause(DWORD milliseconds) const {
    return WaitForSingleObject(closed_, milliseconds) == WAIT_TIMEOUT;
}

bool CPrgGuide::WaitForProgram(HANDLE process) const {
    const HANDLE ends[] = {process, closed_};
    return WaitForMultipleObjects(2, ends, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void CPrgGuide::Abandon() {
    // The flag comes first, so that a worker that finds the request knows who raised it.
    abandoned_.store(true);
    ResetEvent(noCancel_);
    SetEvent(continue_);
    SetEvent(closed_);
}

}  // namespace setup
