/*
 * Runs PropertySheetW on pages built from the dialog templates that `resources` serves under
 * kModule. It checks which notifications each page gets, their order, and the sheet's return
 * value. All pages share PageProcedure, which finds its Role through the page record's lParam and
 * logs one line per event through `events`; Notice answers each notification from the role's
 * queue. Most tests hand ExpectModal a script that presses buttons and switches pages once the
 * sheet's modal loop runs. Play runs one Case on three pages and ends with a Cancel press.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/activation.h>
#include <winplat/control/resources.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace winplat::control;

// The handle under which `resources` serves kResources and kStrings. Every page record and header
// passes it as hInstance, so templates and string 300 are looked up there.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7400000);

// Control ids of the page items, and a template id that kResources lacks, so a page using it
// cannot load its template.
enum : WORD { kEdit = 10, kButton = 11, kMissing = 299 };

const WINPLAT_DIALOG_ITEM kPageItems[] = {
    {u"Edit", u"", kEdit, WS_VISIBLE | WS_TABSTOP, 0, 7, 7, 80, 12},
    {u"Button", u"Press", kButton, WS_VISIBLE | WS_TABSTOP, 0, 7, 25, 50, 14},
};
// Templates 201, 202 and 203 for the first, second and third page, all with the same two items.
const WINPLAT_DIALOG kFirst{WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 120, u"First", kPageItems, 2};
const WINPLAT_DIALOG kSecond{WS_POPUP | WS_CAPTION, 0, 0, 0, 180, 140, u"Second", kPageItems, 2};
const WINPLAT_DIALOG kThird{WS_CHILD | DS_CONTROL, 0, 0, 0, 150, 90, u"Third", kPageItems, 2};
// The manifest behind resource 2, from which the activation-context test makes its context; its
// size leaves out the terminating zero.
const char kManifest[] = "<assembly manifestVersion=\"1.0\"/>";
const WINPLAT_RESOURCE kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCEW(201), &kFirst, sizeof kFirst},
    {RT_DIALOG, MAKEINTRESOURCEW(202), &kSecond, sizeof kSecond},
    {RT_DIALOG, MAKEINTRESOURCEW(203), &kThird, sizeof kThird},
    {RT_MANIFEST, MAKEINTRESOURCEW(2), kManifest, sizeof kManifest - 1},
    {nullptr, nullptr, nullptr, 0}};
// String 300 feeds the PSH_PROPTITLE titles, seen as "From the table Properties"; the {0, nullptr}
// entry ends the table.
const WINPLAT_STRING kStrings[] = {{300, u"From the table"}, {0, nullptr}};

// How a test page answers, and what the pages saw ("2 setactive": page 2 got PSN_SETACTIVE).
struct Role {
    int number;
    std::map<UINT, std::deque<LRESULT>> answers;  // each used once, in order; then 0
    // 0 is a real value here: posted, it offers none of Back, Next and Finish.
    DWORD buttons = ~0u;  // posted as PSM_SETWIZBUTTONS at PSN_SETACTIVE, unless ~0u
    // When set, PageProcedure ends the sheet with 9 during WM_INITDIALOG. PageCallback also
    // refuses PSPCB_CREATE, so the page's window is never made.
    bool endInInit = false;
    HANDLE context = nullptr;  // the activation context active at WM_INITDIALOG
};
// Points at the running test's log between SetUp and TearDown; PageProcedure and Notice write
// through it.
std::vector<std::string>* events = nullptr;

std::string NameOf(UINT code, LPARAM lParam) {
    switch (code) {
        case PSN_SETACTIVE:
            return "setactive";
        case PSN_KILLACTIVE:
            return "killactive";
        case PSN_APPLY:
            return lParam ? "apply" : "apply now";  // OK, or the Apply button
        case PSN_RESET:
            return "reset";
        case PSN_WIZBACK:
            return "wizback";
        case PSN_WIZNEXT:
            return "wiznext";
        case PSN_WIZFINISH:
            return "wizfinish";
        case PSN_QUERYCANCEL:
            return "querycancel";
        default:
            return "other";
    }
}

// Logs the notification and checks that the sheet sent it. At PSN_SETACTIVE it also checks that
// the sheet already counts this page as current. It then answers from the role's queue for that
// code, or 0 once that queue is empty.
INT_PTR Notice(HWND page, Role& role, const PSHNOTIFY& notice) {
    UINT code = notice.hdr.code;
    events->push_back(std::to_string(role.number) + " " + NameOf(code, notice.lParam));
    EXPECT_EQ(notice.hdr.hwndFrom, GetParent(page));
    if (code == PSN_SETACTIVE) {
        EXPECT_EQ(CurrentPage(GetParent(page)), page);
    }
    HANDLE context = nullptr;  // the page runs in the context it was made in
    // GetCurrentActCtx adds a reference, which is released at once; only the handle is compared
    // with the one recorded at WM_INITDIALOG.
    GetCurrentActCtx(&context);
    if (context) ReleaseActCtx(context);
    EXPECT_EQ(context, role.context);
    if (code == PSN_SETACTIVE && role.buttons != ~0u)
        PropSheet_SetWizButtons(GetParent(page), role.buttons);
    LRESULT answer = 0;
    auto& queue = role.answers[code];
    if (!queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    // The answer travels in DWLP_MSGRESULT, with TRUE returned, because a dialog procedure's own
    // return value does not reach the sheet as a WM_NOTIFY result.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, answer);
    return TRUE;
}

INT_PTR CALLBACK PageProcedure(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // WM_INITDIALOG's lParam is the sheet's copy of the page record. Kept in DWLP_USER, it
        // leads every later message to the Role through its lParam.
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        Role& role = *reinterpret_cast<Role*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        events->push_back(std::to_string(role.number) + " init");
        GetCurrentActCtx(&role.context);
        if (role.context) ReleaseActCtx(role.context);
        // The page's parent is the sheet's frame, so this ends the whole sheet with 9.
        if (role.endInInit) EndDialog(GetParent(page), 9);
        return TRUE;
    }
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!record) return FALSE;
    Role& role = *reinterpret_cast<Role*>(record->lParam);
    // In Play's cases the pages are destroyed only after the script returns, so the comparison cut
    // at "end" never sees these lines.
    if (msg == WM_DESTROY) events->push_back(std::to_string(role.number) + " destroy");
    if (msg == WM_NOTIFY) return Notice(page, role, *reinterpret_cast<PSHNOTIFY*>(lParam));
    return FALSE;
}

int CurrentIndex(HWND sheet) {
    return PropSheet_HwndToIndex(sheet, CurrentPage(sheet));
}

// A case of a sheet of three pages: how the pages answer, what the user does, what the pages
// saw and what PropertySheetW answered.
struct Case {
    const char* name;
    // One answer map per page, copied into roles[0..2] by Play; an empty map answers 0 to
    // everything.
    std::map<UINT, std::deque<LRESULT>> answers[3];
    std::function<void(HWND)> act;
    // Only lines logged before Play's closing Cancel count; whatever that Cancel causes is cut
    // off.
    std::vector<std::string> seen;
    // What PropertySheetW returns: in these cases, 1 after an OK, Finish or Apply that went
    // through, and 0 when only Cancel ended the sheet.
    INT_PTR result;
};

class PropertySheets : public ::testing::Test {
  protected:
    void SetUp() override { events = &log; }
    // Checks that the sheet and its pages left no window alive and that the modal scene noted no
    // failure.
    void TearDown() override {
        EXPECT_TRUE(LiveWindows().empty());
        EXPECT_TRUE(scene.Failures().empty());
        events = nullptr;
    }

    // The Role's address rides in lParam, which the sheet copies with the record, so PageProcedure
    // and PageCallback find the Role from the sheet's copy.
    PROPSHEETPAGEW Record(Role& role, WORD templateId, DWORD flags = 0) {
        PROPSHEETPAGEW p{};
        p.dwSize = PROPSHEETPAGEW_V3_SIZE;
        p.dwFlags = flags;
        p.hInstance = kModule;
        p.pszTemplate = MAKEINTRESOURCEW(templateId);
        p.pfnDlgProc = PageProcedure;
        p.lParam = reinterpret_cast<LPARAM>(&role);
        return p;
    }
    // Pages of the first `count` roles, with the templates 201, 202, 203.
    std::vector<HPROPSHEETPAGE> Pages(size_t count) {
        std::vector<HPROPSHEETPAGE> pages;
        for (size_t i = 0; i < count; ++i) {
            PROPSHEETPAGEW p = Record(roles[i], static_cast<WORD>(201 + i));
            pages.push_back(CreatePropertySheetPageW(&p));
        }
        return pages;
    }
    INT_PTR Run(DWORD flags, std::vector<HPROPSHEETPAGE> pages, ModalScript script,
                UINT start = 0) {
        // Without a script no modal loop is expected; tests pass nullptr when the sheet fails or
        // ends before its loop.
        if (script)
            ExpectModal(flags & PSH_WIZARD ? ModalKind::kWizard : ModalKind::kPropertySheet,
                        u"Sheet", std::move(script));
        PROPSHEETHEADERW h{};
        h.dwSize = sizeof h;
        h.dwFlags = flags;
        h.hInstance = kModule;
        h.pszCaption = u"Sheet";
        h.nPages = static_cast<UINT>(pages.size());
        h.nStartPage = start;
        h.phpage = pages.data();
        return PropertySheetW(&h);
    }

    // Runs a sheet of three pages through a case: the case's user, then Cancel for what is
    // left; what the pages saw before that Cancel is the case's.
    void Play(DWORD flags, const Case& c);

    ResourceScene resources{kModule, kResources, kStrings};
    ModalScene scene;
    std::vector<std::string> log;
    Role roles[3] = {{1}, {2}, {3}};
};

void PropertySheets::Play(DWORD flags, const Case& c) {
    log.clear();
    // Only answers are copied. Each queue empties as it is used, so no answer carries over between
    // cases.
    for (int i = 0; i < 3; ++i) roles[i].answers = c.answers[i];
    INT_PTR result = Run(flags, Pages(3), [&](HWND s) {
        c.act(s);
        // Marks where the case's own presses end; the closing Cancel's notifications fall after
        // it.
        log.push_back("end");
        PressCancel(s);  // does nothing once the sheet has ended
    });
    EXPECT_EQ(result, c.result) << c.name;
    auto end = std::find(log.begin(), log.end(), "end");
    EXPECT_EQ(std::vector<std::string>(log.begin(), end), c.seen) << c.name;
}

TEST_F(PropertySheets, OkCancelAndApplyNotifyInWindowsOrder) {
    // OK sends PSN_KILLACTIVE to the page shown, then PSN_APPLY to each made page in page order,
    // stopping at one that answers invalid. A page never shown gets nothing.
    const Case cases[] = {
        {"ok applies the pages made",
         {},
         [](HWND s) { EXPECT_TRUE(PressOk(s)); },
         {"1 init", "1 setactive", "1 killactive", "1 apply"},
         1},
        {"ok after a page switch",
         {},
         [](HWND s) {
             SelectPage(s, 1);
             EXPECT_EQ(CurrentIndex(s), 1);
             PressEnter(s);  // the default button, OK
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "2 killactive",
          "1 apply", "2 apply"},
         1},
        {"a vetoed ok keeps the sheet",
         {{}, {{PSN_KILLACTIVE, {TRUE}}}},
         [](HWND s) {
             SelectPage(s, 1);
             // Page 2 vetoes leaving with TRUE, so OK stops before any apply; the Cancel then
             // queries page 2 and resets both made pages.
             PressOk(s);
             PressCancel(s);
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "2 killactive",
          "2 querycancel", "1 reset", "2 reset"},
         0},
        {"cancel vetoed once",
         {{{PSN_QUERYCANCEL, {TRUE}}}},
         [](HWND s) {
             // The first query's TRUE keeps the sheet open. The queue is then empty, so Escape's
             // query answers 0 and the sheet resets and ends.
             PressCancel(s);
             PressEscape(s);
         },
         {"1 init", "1 setactive", "1 querycancel", "1 querycancel", "1 reset"},
         0},
        {"apply then cancel keeps what was applied",
         {},
         [](HWND s) {
             EXPECT_FALSE(PressApply(s));  // nothing changed yet
             // PSM_CHANGED enables Apply. Pressing it sends killactive and PSN_APPLY with lParam
             // 0, logged "apply now", and disables Apply again; the result later stays 1.
             SendMessageW(s, PSM_CHANGED, reinterpret_cast<WPARAM>(CurrentPage(s)), 0);
             EXPECT_TRUE(PressApply(s));
             EXPECT_FALSE(Offered(s, ID_APPLY_NOW));
             PressCancel(s);
         },
         {"1 init", "1 setactive", "1 killactive", "1 apply now", "1 querycancel", "1 reset"},
         1},
        {"an invalid page stops ok and is shown",
         {{{PSN_APPLY, {PSNRET_INVALID}}}},
         [](HWND s) {
             SelectPage(s, 1);
             // PSNRET_INVALID from page 1 stops OK, makes page 1 current with only a setactive,
             // and leaves page 2 unapplied. The second OK finds page 1's queue empty and applies
             // both pages.
             PressOk(s);
             EXPECT_EQ(CurrentIndex(s), 0);
             PressOk(s);
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "2 killactive",
          "1 apply", "1 setactive", "1 killactive", "1 apply", "2 apply"},
         1},
        {"an invalid page that keeps the page shown",
         {{{PSN_APPLY, {PSNRET_INVALID_NOCHANGEPAGE}}}},
         [](HWND s) {
             SelectPage(s, 1);
             // PSNRET_INVALID_NOCHANGEPAGE also stops OK but keeps page 2 shown; the Cancel
             // afterwards makes the result 0.
             PressOk(s);
             EXPECT_EQ(CurrentIndex(s), 1);
             PressCancel(s);
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "2 killactive",
          "1 apply", "2 querycancel", "1 reset", "2 reset"},
         0},
    };
    for (const auto& c : cases) Play(0, c);
}

TEST_F(PropertySheets, APageSwitchVetoedOrRedirected) {
    const Case cases[] = {
        {"the page shown keeps its place",
         {{{PSN_KILLACTIVE, {TRUE}}}},
         [](HWND s) {
             // Page 1's TRUE to killactive keeps both the page and the tab strip's selection; page
             // 3 is never made.
             SelectPage(s, 2);
             EXPECT_EQ(CurrentIndex(s), 0);
             EXPECT_EQ(SendMessageW(PropSheet_GetTabControl(s), TCM_GETCURSEL, 0, 0), 0);
         },
         {"1 init", "1 setactive", "1 killactive"},
         0},
        {"-1 moves on in the same direction",
         {{}, {{PSN_SETACTIVE, {-1}}}},
         [](HWND s) {
             // Page 2 answers its setactive with -1, so the sheet goes on forward to page 3 and
             // the tab selection follows.
             SelectPage(s, 1);
             EXPECT_EQ(CurrentIndex(s), 2);
             EXPECT_EQ(SendMessageW(PropSheet_GetTabControl(s), TCM_GETCURSEL, 0, 0), 2);
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "3 init",
          "3 setactive"},
         0},
        {"a template id jumps there",
         {{}, {}, {{PSN_SETACTIVE, {201}}}},
         [](HWND s) {
             // Page 3 answers its setactive with 201, the first page's template id. The sheet goes
             // back to page 1 with a setactive but no new init, and hides page 3.
             SelectPage(s, 2);
             EXPECT_EQ(CurrentIndex(s), 0);
             EXPECT_TRUE(IsWindowVisible(CurrentPage(s)));
             EXPECT_FALSE(IsWindowVisible(PropSheet_IndexToHwnd(s, 2)));
         },
         {"1 init", "1 setactive", "1 killactive", "3 init", "3 setactive", "1 setactive"},
         0},
        {"when no page accepts, the page left stays",
         {{}, {{PSN_SETACTIVE, {-1}}}, {{PSN_SETACTIVE, {-1}}}},
         [](HWND s) {
             // Pages 2 and 3 both answer -1. With no page left to try, the sheet keeps page 1 and
             // tells it nothing more.
             SelectPage(s, 1);
             EXPECT_EQ(CurrentIndex(s), 0);
         },
         {"1 init", "1 setactive", "1 killactive", "2 init", "2 setactive", "3 init",
          "3 setactive"},
         0},
        {"PSM_SETCURSEL switches as a click does",
         {},
         [](HWND s) {
             // Selects by index 2 with no page, then by page handle with index 0: the handle wins
             // and the second page is shown.
             EXPECT_TRUE(PropSheet_SetCurSel(s, nullptr, 2));
             EXPECT_TRUE(PropSheet_SetCurSel(s, PropSheet_IndexToPage(s, 1), 0));
             EXPECT_EQ(CurrentIndex(s), 1);
         },
         {"1 init", "1 setactive", "1 killactive", "3 init", "3 setactive", "3 killactive",
          "2 init", "2 setactive"},
         0},
    };
    for (const auto& c : cases) Play(PSH_NOAPPLYNOW, c);
}

TEST_F(PropertySheets, AWizardMovesStaysOrJumpsAsItsPagesAnswer) {
    const Case cases[] = {
        {"next moves one page",
         {},
         [](HWND s) {
             // In a wizard, Next sends PSN_WIZNEXT before PSN_KILLACTIVE, then makes and activates
             // the next page.
             EXPECT_TRUE(PressNext(s));
             EXPECT_EQ(CurrentIndex(s), 1);
         },
         {"1 init", "1 setactive", "1 wiznext", "1 killactive", "2 init", "2 setactive"},
         0},
        {"-1 stays",
         {{{PSN_WIZNEXT, {-1}}}},
         [](HWND s) {
             PressNext(s);
             EXPECT_EQ(CurrentIndex(s), 0);
         },
         {"1 init", "1 setactive", "1 wiznext"},
         0},
        {"a template id jumps",
         {{{PSN_WIZNEXT, {203}}}},
         [](HWND s) {
             // 203 is the third page's template id, so Next passes over page 2, which is never
             // made.
             PressNext(s);
             EXPECT_EQ(CurrentIndex(s), 2);
         },
         {"1 init", "1 setactive", "1 wiznext", "1 killactive", "3 init", "3 setactive"},
         0},
        {"back from the second page, after a vetoed leave",
         {{}, {{PSN_KILLACTIVE, {TRUE}}}},
         [](HWND s) {
             PressNext(s);
             // The first Back is vetoed by page 2's TRUE to killactive; the second goes through to
             // page 1, which is not made again.
             PressBack(s);
             PressBack(s);
             EXPECT_EQ(CurrentIndex(s), 0);
         },
         {"1 init", "1 setactive", "1 wiznext", "1 killactive", "2 init", "2 setactive",
          "2 wizback", "2 killactive", "2 wizback", "2 killactive", "1 setactive"},
         0},
        {"finish refused once, then the wizard ends",
         {{{PSN_SETACTIVE, {0}}, {PSN_WIZFINISH, {TRUE}}}},
         [](HWND s) {
             // The buttons are set through the sheet's queue, so it is pumped before Finish is
             // pressed. The first Finish is refused with TRUE and the second ends the wizard with
             // 1.
             PropSheet_SetWizButtons(s, PSWIZB_FINISH);
             PumpMessages(s);
             EXPECT_TRUE(PressFinish(s));
             EXPECT_TRUE(PressFinish(s));
         },
         {"1 init", "1 setactive", "1 wizfinish", "1 wizfinish"},
         1},
        {"Enter presses Next, then Finish once it is the default",
         {},
         [](HWND s) {
             // Enter presses the default button, Next on the first page; once Finish is set it
             // becomes the default and Enter ends the wizard.
             PressEnter(s);
             PropSheet_SetWizButtons(s, PSWIZB_BACK | PSWIZB_FINISH);
             PumpMessages(s);
             PressEnter(s);
         },
         {"1 init", "1 setactive", "1 wiznext", "1 killactive", "2 init", "2 setactive",
          "2 wizfinish"},
         1},
    };
    for (const auto& c : cases) Play(PSH_WIZARD, c);
}

TEST_F(PropertySheets, PagesChooseTheWizardButtons) {
    struct ButtonCase {
        DWORD flags;
        bool back, next, finish;  // shown and enabled
        // Finish is visible whenever FINISH or DISABLEDFINISH is set, though it is disabled with
        // the latter.
        bool finishShown;
    } cases[] = {
        {0, false, false, false, false},
        {PSWIZB_NEXT, false, true, false, false},
        {PSWIZB_BACK | PSWIZB_NEXT, true, true, false, false},
        {PSWIZB_FINISH, false, false, true, true},
        {PSWIZB_BACK | PSWIZB_DISABLEDFINISH, true, false, false, true},
    };
    // Each case runs its own one-page wizard; roles[0] posts the case's flags at PSN_SETACTIVE.
    for (const auto& c : cases) {
        roles[0].buttons = c.flags;
        Run(PSH_WIZARD, Pages(1), [&](HWND s) {
            PumpMessages(s);  // the flags are posted
            EXPECT_EQ(Offered(s, ID_WIZBACK), c.back) << c.flags;
            EXPECT_EQ(Offered(s, ID_WIZNEXT), c.next) << c.flags;
            EXPECT_EQ(Offered(s, ID_WIZFINISH), c.finish) << c.flags;
            EXPECT_EQ(IsWindowVisible(GetDlgItem(s, ID_WIZFINISH)) != 0, c.finishShown) << c.flags;
            EXPECT_EQ(PressNext(s), c.next) << c.flags;
            EXPECT_TRUE(PressCancel(s));
        });
    }
}

std::u16string TextOf(HWND dialog, int id) {
    WCHAR text[32] = {};
    GetDlgItemTextW(dialog, id, text, 32);
    return text;
}

TEST_F(PropertySheets, PressButtonIsPostedAndCancelToCloseLocksCancel) {
    EXPECT_EQ(Run(PSH_WIZARD, Pages(2),
                  [&](HWND s) {
                      log.clear();
                      PropSheet_PressButton(s, PSBTN_NEXT);
                      EXPECT_TRUE(log.empty());  // nothing until the sheet's queue runs
                      PumpMessages(s);
                      EXPECT_EQ(CurrentIndex(s), 1);
                      // In a wizard, PSM_CANCELTOCLOSE disables Cancel, so neither PressCancel,
                      // PSBTN_CANCEL nor Escape ends the sheet.
                      SendMessageW(s, PSM_CANCELTOCLOSE, 0, 0);
                      EXPECT_FALSE(PressCancel(s));
                      PropSheet_PressButton(s, PSBTN_CANCEL);  // a disabled button does nothing
                      PressEscape(s);
                      PumpMessages(s);
                      EXPECT_TRUE(IsWindowVisible(s));
                      PropSheet_SetWizButtons(s, PSWIZB_FINISH);
                      // Finish pressed through the queue ends the wizard with 1; both made pages
                      // are then destroyed in page order.
                      PropSheet_PressButton(s, PSBTN_FINISH);
                      PumpMessages(s);
                  }),
              1);
    EXPECT_EQ(log, (std::vector<std::string>{"1 wiznext", "1 killactive", "2 init", "2 setactive",
                                             "2 wizfinish", "1 destroy", "2 destroy"}));
}

TEST_F(PropertySheets, CancelToCloseOnASheetTurnsOkIntoCloseAndLocksCancel) {
    EXPECT_EQ(Run(0, Pages(1),
                  [&](HWND s) {
                      // On a sheet, OK is relabelled Close, while Cancel keeps its text but stops
                      // working.
                      SendMessageW(s, PSM_CANCELTOCLOSE, 0, 0);
                      EXPECT_EQ(TextOf(s, IDOK), u"Close");
                      EXPECT_EQ(TextOf(s, IDCANCEL), u"Cancel");
                      EXPECT_FALSE(PressCancel(s));
                      PressEscape(s);
                      EXPECT_TRUE(IsWindowVisible(s));
                      EXPECT_TRUE(PressOk(s));
                  }),
              1);
}

TEST_F(PropertySheets, TheFrameFollowsWhatPagesTellIt) {
    std::u16string okText;
    EXPECT_EQ(Run(0, Pages(2),
                  [&](HWND s) {
                      HWND first = CurrentPage(s);
                      // Changed and UnChanged turn Apply on and off for this page.
                      PropSheet_Changed(s, first);
                      EXPECT_TRUE(Offered(s, ID_APPLY_NOW));
                      PropSheet_UnChanged(s, first);
                      EXPECT_FALSE(Offered(s, ID_APPLY_NOW));
                      PropSheet_SetTitleW(s, 0, u"Renamed");
                      WCHAR title[32];
                      GetWindowTextW(s, title, 32);
                      EXPECT_EQ(std::u16string(title), u"Renamed");
                      // With PSH_PROPTITLE, the resource id is looked up in kStrings and "
                      // Properties" is appended.
                      PropSheet_SetTitleW(s, PSH_PROPTITLE, MAKEINTRESOURCEW(300));
                      GetWindowTextW(s, title, 32);
                      EXPECT_EQ(std::u16string(title), u"From the table Properties");
                      EXPECT_EQ(PropSheet_IndexToHwnd(s, 1), nullptr);  // not made yet
                      // A page handle exists before its window, so index and page map to each
                      // other both ways.
                      EXPECT_EQ(PropSheet_PageToIndex(s, PropSheet_IndexToPage(s, 1)), 1);
                      EXPECT_EQ(GetParent(first), s);
                      SendMessageW(s, PSM_CANCELTOCLOSE, 0, 0);
                      WCHAR ok[16];
                      GetDlgItemTextW(s, IDOK, ok, 16);
                      okText = ok;
                      EXPECT_FALSE(PressCancel(s));
                      // Makes the sheet return ID_PSREBOOTSYSTEM once OK closes it.
                      PropSheet_RebootSystem(s);
                      PressOk(s);
                  }),
              ID_PSREBOOTSYSTEM);
    EXPECT_EQ(okText, u"Close");
}

// A sheet's callback that subclasses the frame to leave WM_CLOSE unanswered, as a sheet that must
// not be closed does.
WNDPROC frameProcedure = nullptr;
// Swallows WM_CLOSE and hands every other message to the frame's own procedure saved in
// frameProcedure.
LRESULT CALLBACK IgnoringClose(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) return 0;
    return CallWindowProcW(frameProcedure, frame, msg, wParam, lParam);
}
// The frame exists at PSCB_INITIALIZED; its old procedure is kept for IgnoringClose.
int CALLBACK SubclassingCallback(HWND frame, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED)
        frameProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IgnoringClose)));
    return 0;
}

TEST_F(PropertySheets, TheOwnerWaitsAndTheCallbackMaySubclassTheFrame) {
    HWND owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    struct {
        bool subclassed;
        bool closeCancels;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        log.clear();
        ExpectModal(ModalKind::kWizard, u"Sheet", [&](HWND s) {
            // The sheet is owned by hwndParent and keeps it disabled while it runs.
            EXPECT_EQ(GetWindow(s, GW_OWNER), owner);
            EXPECT_FALSE(IsWindowEnabled(owner));
            SendMessageW(s, WM_CLOSE, 0, 0);
            EXPECT_EQ(std::count(log.begin(), log.end(), "1 querycancel"), c.closeCancels ? 1 : 0)
                << c.subclassed;
            // Ends the subclassed sheet. After an unsubclassed close the sheet has already ended
            // and this does nothing.
            PressCancel(s);
        });
        auto pages = Pages(1);
        PROPSHEETHEADERW h{};
        h.dwSize = sizeof h;
        h.dwFlags = PSH_WIZARD | (c.subclassed ? PSH_USECALLBACK : 0);
        h.hwndParent = owner;
        h.pszCaption = u"Sheet";
        h.nPages = 1;
        h.phpage = pages.data();
        h.pfnCallback = SubclassingCallback;
        EXPECT_EQ(PropertySheetW(&h), 0);
        EXPECT_TRUE(IsWindowEnabled(owner));
        // Either way, one query reached the page: from WM_CLOSE, or from the Cancel press.
        EXPECT_EQ(std::count(log.begin(), log.end(), "1 querycancel"), 1) << c.subclassed;
    }
    DestroyWindow(owner);
}

// What a page's callback was told, for every page it serves.
std::vector<std::string>* callbacks = nullptr;
// message indexes the names as PSPCB_ADDREF, PSPCB_RELEASE and PSPCB_CREATE, that is 0, 1 and 2. A
// 0 answer to create stops the page's window being made.
UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEW* page) {
    const char* names[] = {"addref", "release", "create"};
    Role& role = *reinterpret_cast<Role*>(page->lParam);
    callbacks->push_back(std::to_string(role.number) + " " + names[message]);
    return !(message == PSPCB_CREATE && role.endInInit);  // the test's way to refuse one
}

TEST_F(PropertySheets, PagesAreCopiedCreatedWhenShownAndReleased) {
    std::vector<std::string> told;
    callbacks = &told;
    UINT parentReferences = 0;
    // A page record with 8 bytes behind it. dwSize covers them, so the sheet must copy them as
    // well.
    struct Extended {
        PROPSHEETPAGEW page;
        char tail[8];
    } extended[2];
    for (int i = 0; i < 2; ++i) {
        extended[i].page = Record(roles[i], static_cast<WORD>(201 + i),
                                  PSP_USECALLBACK | PSP_USEREFPARENT | PSP_USETITLE);
        extended[i].page.dwSize = sizeof(Extended);
        extended[i].page.pfnCallback = PageCallback;
        // With PSP_USEREFPARENT, each page made adds one here and each page freed takes one away:
        // 2 after both are made, 0 after the sheet.
        extended[i].page.pcRefParent = &parentReferences;
        extended[i].page.pszTitle = i == 0 ? u"Own title" : MAKEINTRESOURCEW(300);
        std::memcpy(extended[i].tail, "tailpart", 8);
    }
    roles[1].endInInit = true;  // its callback refuses to make its window
    std::vector<HPROPSHEETPAGE> pages{CreatePropertySheetPageW(&extended[0].page),
                                      CreatePropertySheetPageW(&extended[1].page)};
    std::memset(extended[0].tail, 0, 8);  // the sheet keeps its own copy
    EXPECT_EQ(parentReferences, 2u);
    EXPECT_EQ(Run(0, pages,
                  [&](HWND s) {
                      // DWLP_USER holds WM_INITDIALOG's record, the sheet's copy, whose tail still
                      // reads "tailpart" after the caller's was zeroed.
                      auto* copy = reinterpret_cast<const Extended*>(
                          GetWindowLongPtrW(CurrentPage(s), DWLP_USER));
                      EXPECT_NE(&copy->page, &extended[0].page);
                      EXPECT_EQ(std::string(copy->tail, 8), "tailpart");
                      SelectPage(s, 1);  // its window cannot be made
                      EXPECT_EQ(CurrentIndex(s), 0);
                      PressOk(s);
                  }),
              1);
    // addref comes at CreatePropertySheetPageW, create when a page is first shown, refused or not,
    // and release when the sheet frees its pages.
    EXPECT_EQ(told, (std::vector<std::string>{"1 addref", "2 addref", "1 create", "2 create",
                                              "1 release", "2 release"}));
    EXPECT_EQ(parentReferences, 0u);
    callbacks = nullptr;
}

TEST_F(PropertySheets, RecordsInTheHeaderBecomePagesOfTheSheet) {
    std::vector<std::string> told;
    callbacks = &told;
    PROPSHEETPAGEW records[2] = {Record(roles[0], 201, PSP_USECALLBACK),
                                 Record(roles[1], 202, PSP_USECALLBACK)};
    for (auto& r : records) {
        r.dwSize = sizeof r;  // the records follow one another by their size
        r.pfnCallback = PageCallback;
    }
    ExpectModal(ModalKind::kPropertySheet, u"From the table Properties", [](HWND s) {
        EXPECT_EQ(CurrentIndex(s), 1);
        EXPECT_EQ(SendMessageW(PropSheet_GetTabControl(s), TCM_GETITEMCOUNT, 0, 0), 2);
        PressCancel(s);
    });
    PROPSHEETHEADERW h{};
    h.dwSize = PROPSHEETHEADERW_V1_SIZE;
    // PSH_PROPSHEETPAGE makes ppsp an array of page records for the sheet to turn into pages, with
    // an addref for each; a version-1 header is enough.
    h.dwFlags = PSH_PROPSHEETPAGE | PSH_PROPTITLE;
    h.hInstance = kModule;
    h.pszCaption = MAKEINTRESOURCEW(300);
    h.nPages = 2;
    // Only the start page, the second, is shown and so created before the Cancel.
    h.nStartPage = 1;
    h.ppsp = records;
    EXPECT_EQ(PropertySheetW(&h), 0);
    EXPECT_EQ(told, (std::vector<std::string>{"1 addref", "2 addref", "2 create", "1 release",
                                              "2 release"}));
    callbacks = nullptr;
}

TEST_F(PropertySheets, APageRunsInItsActivationContext) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = kModule;
    request.lpResourceName = MAKEINTRESOURCEW(2);
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE);
    // Counted after the test's own context exists, so the pages must leave none of theirs alive
    // after the sheet.
    size_t live = LiveActivationContexts();

    PROPSHEETPAGEW own = Record(roles[0], 201, PSP_USEFUSIONCONTEXT);
    own.hActCtx = context;
    PROPSHEETPAGEW plain = Record(roles[1], 202);  // takes the context active when made
    std::vector<HPROPSHEETPAGE> pages{CreatePropertySheetPageW(&own)};
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    pages.push_back(CreatePropertySheetPageW(&plain));
    ASSERT_TRUE(DeactivateActCtx(0, cookie));
    PROPSHEETPAGEW none = Record(roles[2], 203);
    pages.push_back(CreatePropertySheetPageW(&none));

    HANDLE inScript = INVALID_HANDLE_VALUE;
    EXPECT_EQ(Run(0, pages,
                  [&](HWND s) {
                      // Null here: a page's context is not left active outside the page's own
                      // messages.
                      GetCurrentActCtx(&inScript);
                      SelectPage(s, 1);
                      SelectPage(s, 2);
                      PressCancel(s);
                  }),
              0);
    // Each value comes from a page's WM_INITDIALOG, and Notice checked every later notification
    // against it.
    EXPECT_EQ(roles[0].context, context);
    EXPECT_EQ(roles[1].context, context);
    EXPECT_EQ(roles[2].context, nullptr);
    EXPECT_EQ(inScript, nullptr);
    EXPECT_EQ(LiveActivationContexts(), live);  // the pages let go of it
    ReleaseActCtx(context);
}

TEST_F(PropertySheets, AWorkerSendsToAPageWhileTheSheetRuns) {
    std::atomic<HWND> page{nullptr};
    std::atomic<bool> sent{false};
    // Waits up to about five seconds for the script to publish the page, then talks to it from
    // this thread.
    std::thread worker([&] {
        for (int i = 0; i < 5000 && !page; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (HWND p = page) {
            SetDlgItemTextW(p, kEdit, u"from the worker");  // a SendMessageW
            PropSheet_Changed(GetParent(p), p);
        }
        sent = true;
    });
    EXPECT_EQ(Run(0, Pages(1),
                  [&](HWND s) {
                      page = CurrentPage(s);
                      // The wait is given the sheet so that it keeps handling messages, which the
                      // worker's SendMessageW calls need in order to be delivered.
                      EXPECT_TRUE(WaitUntil(s, [&] { return sent.load(); }));
                      WCHAR text[32];
                      GetDlgItemTextW(CurrentPage(s), kEdit, text, 32);
                      EXPECT_EQ(std::u16string(text), u"from the worker");
                      EXPECT_TRUE(PressApply(s));
                      PressOk(s);
                  }),
              1);
    worker.join();
}

TEST_F(PropertySheets, EndDialogWhileAPageIsMadeEndsTheSheet) {
    roles[0].endInInit = true;
    EXPECT_EQ(Run(PSH_WIZARD, Pages(2), nullptr), 9);  // no loop ran, so no script was wanted
    // Page 1 still gets PSN_SETACTIVE after it ended the sheet, and is then destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"1 init", "1 setactive", "1 destroy"}));
}

TEST_F(PropertySheets, BadInputFailsClearly) {
    EXPECT_EQ(PropertySheetW(nullptr), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    PROPSHEETHEADERW tooShort{};
    tooShort.dwSize = 8;
    // A dwSize of 8 is too small for a header and fails too; so does a header with no pages.
    EXPECT_EQ(PropertySheetW(&tooShort), -1);
    EXPECT_EQ(Run(0, {}, nullptr), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    EXPECT_EQ(CreatePropertySheetPageW(nullptr), nullptr);
    PROPSHEETPAGEW small = Record(roles[0], 201);
    small.dwSize = 20;
    // A dwSize of 20 is too small for a page record, so no page is made.
    EXPECT_EQ(CreatePropertySheetPageW(&small), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    auto gone = Pages(1);
    EXPECT_TRUE(DestroyPropertySheetPage(gone[0]));
    // A page handle can be freed once; the second destroy fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(DestroyPropertySheetPage(gone[0]));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    std::vector<std::string> told;
    callbacks = &told;
    PROPSHEETPAGEW fine = Record(roles[1], 202, PSP_USECALLBACK);
    fine.pfnCallback = PageCallback;
    // One freed handle fails the whole sheet, and the sheet still releases the good page it was
    // given.
    EXPECT_EQ(Run(0, {CreatePropertySheetPageW(&fine), gone[0]}, nullptr), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(told, (std::vector<std::string>{"2 addref", "2 release"}));  // the sheet's to free
    callbacks = nullptr;

    // The template is looked up only when the sheet makes the page, so creation succeeds; a sheet
    // whose only page cannot load fails.
    PROPSHEETPAGEW missing = Record(roles[0], kMissing);
    EXPECT_EQ(Run(0, {CreatePropertySheetPageW(&missing)}, nullptr), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));

    auto pages = Pages(1);
    pages.push_back(CreatePropertySheetPageW(&missing));
    EXPECT_EQ(Run(0, pages,
                  [](HWND s) {
                      SelectPage(s, 1);  // a page whose template is missing is not shown
                      EXPECT_EQ(CurrentIndex(s), 0);
                      PropSheet_PressButton(s, 99);
                      PressOk(s);
                  }),
              1);
    PROPSHEETHEADERW noPages{};
    noPages.dwSize = sizeof noPages;
    noPages.dwFlags = PSH_PROPSHEETPAGE;
    noPages.nPages = 2;
    // nPages 2 with no ppsp array fails.
    EXPECT_EQ(PropertySheetW(&noPages), -1);
}

TEST_F(PropertySheets, AForgottenScriptCancelsEvenAPageThatRefuses) {
    roles[0].answers[PSN_QUERYCANCEL] = {TRUE, TRUE};
    // The script's one Cancel is refused and it returns with the sheet still open. The scene then
    // cancels on its own, ends the sheet despite the second refusal and notes the failure.
    EXPECT_EQ(Run(PSH_WIZARD, Pages(1), [](HWND s) { PressCancel(s); }), 0);
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"script for wizard Sheet ended without closing it"}));
    EXPECT_EQ(log, (std::vector<std::string>{"1 init", "1 setactive", "1 querycancel",
                                             "1 querycancel", "1 reset", "1 destroy"}));
}

}  // namespace
