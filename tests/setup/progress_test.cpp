// The progress sheet and page, driven by a test worker through the page's operations while a
// scripted user watches and presses: status texts and choices, Next, Cancel taken once, Cancel
// during a wait, WM_CLOSE, Finish pressed the moment it is enabled, a sheet that never shows
// its page, and a sheet that ends while the worker waits.
#include <winplat/control/painting.h>
#include <winplat/control/sandbox.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ProgressRun.h"
#include "resources/ResourceIds.h"
#include "wizard_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using setup::CPrgGuide;
using setup::CPrgSheet;

constexpr WCHAR kTitle[] = u"Q417 PrinterDriver Installer";

// A run of the test worker: it waits for the page, runs `steps` and enables Finish.
struct TestRun {
    CPrgGuide page;
    std::function<void(TestRun&)> steps;
    std::atomic<int> waitsEnded{0};
    std::vector<int> takes;  // what each cancel check found
    bool stepsRan = false;

    static UINT Worker(LPVOID self) {
        auto& run = *static_cast<TestRun*>(self);
        if (!run.page.WaitUntilReady()) return 0;
        run.stepsRan = true;
        run.steps(run);
        run.page.SetProgressButtons(PSWIZB_FINISH, 1);
        return 1;
    }
    // Asks until a wait ends without a cancel request, as the engines wait for Next.
    int Choose() {
        for (;;) {
            int answer = -1;
            page.AskChoice(&answer);
            ++waitsEnded;
            int took = page.TakeCancelRequest();
            takes.push_back(took);
            if (!took) return answer;
        }
    }
};

// Presses Next until the worker's wait number `n` (from 1) has ended; a press that comes before
// the worker waits is pressed again, as a person would.
void AnswerNext(HWND sheet, const std::atomic<int>& ended, int n) {
    EXPECT_TRUE(WaitUntil(sheet, [&] {
        if (ended.load() < n) PressNext(sheet);
        return ended.load() >= n;
    }));
}

// Waits for Finish and presses it at once; Cancel is disabled by then.
void FinishAtOnce(HWND sheet) {
    ASSERT_TRUE(WaitUntil(sheet, [&] { return Offered(sheet, ID_WIZFINISH); }));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)));
    SavePng(ComposeWindow(sheet), ::testing::TempDir() + "progress_finished.png");
    EXPECT_TRUE(PressFinish(sheet));
}

class Progress : public WizardTest {
  protected:
    INT_PTR Run(TestRun& run, ModalScript script) {
        ExpectModal(ModalKind::kWizard, kTitle, std::move(script));
        CPrgSheet sheet(kTitle, nullptr);
        return setup::RunProgress(sheet, run.page, &TestRun::Worker, &run);
    }
};

TEST_F(Progress, StatusTextsAndChoices) {
    enum Action { kPickSecond, kCancel };
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* first;
        const char16_t* second;
        std::vector<Action> actions;
        int answer;
        std::vector<int> takes;
    };
    const Case cases[] = {
        {"no options", u"Working", nullptr, nullptr, {}, 1, {0}},
        {"empty options are none", u"Working", u"", u"", {}, 1, {0}},
        {"one option, checked", u"Pick", u"Only", nullptr, {}, 0, {0}},
        {"two options, Next untouched", u"Pick", u"Reboot", u"Continue", {}, 0, {0}},
        {"the second chosen", u"Pick", u"Reboot", u"Continue", {kPickSecond}, 1, {0}},
        {"Cancel ends the wait, asked again", u"Pick", u"A", u"B", {kCancel}, 0, {1, 0}},
        {"the options stay as left", u"Pick", u"A", u"B", {kPickSecond, kCancel}, 1, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRun run;
        int answer = -1;
        run.steps = [&](TestRun& r) {
            r.page.SetStatus(u"Earlier", u"X", u"Y");
            r.page.SetStatus(c.text, c.first, c.second);
            answer = r.Choose();
        };
        INT_PTR result = Run(run, [&](HWND s) {
            ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
            HWND page = CurrentPage(s);
            EXPECT_EQ(ItemText(page, setup::kProgressStatus), c.text);
            bool first = c.first && *c.first, second = c.second && *c.second;
            HWND firstButton = GetDlgItem(page, setup::kProgressFirstOption);
            HWND secondButton = GetDlgItem(page, setup::kProgressSecondOption);
            EXPECT_EQ(IsWindowVisible(firstButton) != 0, first);
            EXPECT_EQ(IsWindowVisible(secondButton) != 0, second);
            EXPECT_EQ(IsDlgButtonChecked(page, setup::kProgressFirstOption),
                      first ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(page, setup::kProgressSecondOption), BST_UNCHECKED);
            if (first) {
                EXPECT_EQ(ItemText(page, setup::kProgressFirstOption), c.first);
            }
            if (second) {
                EXPECT_EQ(ItemText(page, setup::kProgressSecondOption), c.second);
            }
            int waits = 0;
            for (Action action : c.actions) {
                if (action == kPickSecond) Click(page, setup::kProgressSecondOption);
                if (action == kCancel) {
                    EXPECT_TRUE(PressCancel(s));
                    ++waits;
                    EXPECT_TRUE(WaitUntil(s, [&] { return run.waitsEnded.load() >= waits; }));
                }
            }
            AnswerNext(s, run.waitsEnded, waits + 1);
            FinishAtOnce(s);
        });
        EXPECT_EQ(result, ID_WIZFINISH);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(run.takes, c.takes);
    }
}

// The progress page as a person reads it while it asks a question: in 9-point Arial, the status
// and both options in the page font, the question wrapped within its text.
TEST_F(Progress, ThePageReadsInItsTemplatesFonts) {
    TestRun run;
    run.steps = [&](TestRun& r) {
        r.page.SetStatus(
            u"Must be restart print spooler service before uninstall [Brelk XV20P]"
            u"driver.\n\nif you want to skip restarting, select [Skip], and click "
            u"[Next].",
            u"Restart", u"Skip");
        r.Choose();
    };
    EXPECT_EQ(Run(run,
                  [&](HWND s) {
                      ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
                      ExpectPageReadable(CurrentPage(s),
                                         {setup::kProgressStatus, setup::kProgressFirstOption,
                                          setup::kProgressSecondOption},
                                         "progress_page.png");
                      SavePictureOf(s, "progress_sheet.png");
                      AnswerNext(s, run.waitsEnded, 1);
                      FinishAtOnce(s);
                  }),
              ID_WIZFINISH);
}

TEST_F(Progress, CancelIsTakenOnceAndCloseIsIgnored) {
    TestRun run;
    HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD gateWait = WAIT_FAILED;
    run.steps = [&](TestRun& r) {
        r.page.SetStatus(u"Busy");
        gateWait = WaitForSingleObject(gate, 120000);
        r.takes.push_back(r.page.TakeCancelRequest());
        r.takes.push_back(r.page.TakeCancelRequest());
    };
    INT_PTR result = Run(run, [&](HWND s) {
        ASSERT_TRUE(WaitUntil(s, [&] { return ItemText(CurrentPage(s), 2002) == u"Busy"; }));
        EXPECT_FALSE(Offered(s, ID_WIZNEXT));
        EXPECT_FALSE(Offered(s, ID_WIZBACK));
        EXPECT_FALSE(Offered(s, ID_WIZFINISH));
        EXPECT_TRUE(PressCancel(s));
        EXPECT_TRUE(PressCancel(s));
        SendMessageW(s, WM_CLOSE, 0, 0);
        PumpMessages(s);
        EXPECT_TRUE(IsWindow(s));
        EXPECT_TRUE(Offered(s, IDCANCEL));
        SetEvent(gate);
        FinishAtOnce(s);
    });
    CloseHandle(gate);
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(gateWait, WAIT_OBJECT_0);
    EXPECT_EQ(run.takes, (std::vector<int>{1, 0}));
}

TEST_F(Progress, FinishPressedTheMomentItIsEnabled) {
    for (int i = 0; i < 10; ++i) {
        TestRun run;
        run.steps = [](TestRun& r) { r.page.SetStatus(u"Done"); };
        EXPECT_EQ(Run(run, &FinishAtOnce), ID_WIZFINISH);
        EXPECT_TRUE(run.stepsRan);
    }
}

TEST_F(Progress, ASheetThatNeverShowsItsPageStopsTheWorker) {
    TestRun run;
    run.steps = [](TestRun&) {};
    CPrgSheet sheet(kTitle, nullptr);
    HWND other = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr,
                                 nullptr);
    sheet.Attach(other);  // a sheet already up elsewhere cannot be shown again
    EXPECT_EQ(setup::RunProgress(sheet, run.page, &TestRun::Worker, &run), -1);
    EXPECT_FALSE(run.stepsRan);
    sheet.Detach();
    DestroyWindow(other);
}

// However the sheet ends, the worker is woken from the wait it is in, finds the run cancelled,
// and has ended when the run returns. Here the person's script ends while the worker waits, and
// the sheet is closed for it.
TEST_F(Progress, ASheetThatEndsWakesAndJoinsItsWorker) {
    const std::u16string program = InstallModule(XV20P_MODULE_DIR "/OptionProbe2.exe", u"C:\\P");
    CreateDirectoryW(u"C:\\Temp", nullptr);
    using Wait = std::function<bool(CPrgGuide&)>;
    struct Case {
        const char* name;
        Wait wait;  // false when the wait was cut short
    };
    PROCESS_INFORMATION held{};
    const Case cases[] = {
        {"a choice",
         [](CPrgGuide& page) {
             page.AskChoice(nullptr);
             return false;
         }},
        {"a pause, as between the polls for the printer",
         [](CPrgGuide& page) { return page.Pause(120000); }},
        {"a program that runs",
         [&](CPrgGuide& page) {
             std::u16string command = program + u" -remove";
             STARTUPINFOW startup{};
             startup.cb = sizeof startup;
             if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &held))
                 return true;
             return page.WaitForProgram(held.hProcess);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseHandle(CreateFileW(u"C:\\Temp\\option.hold", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                0, nullptr));
        TestRun run;
        std::atomic<bool> waiting{false}, ended{false};
        bool completed = true;
        run.steps = [&](TestRun& r) {
            waiting = true;
            completed = c.wait(r.page);
            r.takes.push_back(r.page.TakeCancelRequest());
            ended = true;
        };
        const INT_PTR result =
            Run(run, [&](HWND s) { ASSERT_TRUE(WaitUntil(s, [&] { return waiting.load(); })); });
        EXPECT_NE(result, ID_WIZFINISH);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(completed);
        EXPECT_TRUE(run.page.Abandoned());
        EXPECT_EQ(run.takes, std::vector<int>{1});
        EXPECT_EQ(scene_.Failures(),
                  std::vector<std::string>{
                      "script for wizard Q417 PrinterDriver Installer ended without closing it"});
        DeleteFileW(u"C:\\Temp\\option.hold");
        if (held.hProcess) {
            EXPECT_EQ(WaitForSingleObject(held.hProcess, 120000), WAIT_OBJECT_0);
            CloseHandle(held.hThread);
            CloseHandle(held.hProcess);
            held = {};
        }
    }
}

// A worker that sends to a window of the sheet's thread (as a status text is sent to the page's
// control) after the sheet has ended is answered while the run waits for it.
TEST_F(Progress, TheRunAnswersWhatItsWorkerSendsWhileItWaitsForIt) {
    HWND target = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                  nullptr, nullptr);
    TestRun run;
    std::atomic<bool> working{false};
    LRESULT sent = 0;
    DWORD_PTR answer = 0;
    run.steps = [&](TestRun& r) {
        working = true;
        for (int i = 0; i < 60000 && !r.page.Abandoned(); ++i) Sleep(1);
        sent = SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Answered"),
                                   SMTO_BLOCK, 60000, &answer);
    };
    // The sheet ends once the worker is in its steps, so that it is the run that must answer.
    EXPECT_NE(
        Run(run,
            [&](HWND sheet) { EXPECT_TRUE(WaitUntil(sheet, [&] { return working.load(); })); }),
        ID_WIZFINISH);
    EXPECT_NE(sent, 0);
    WCHAR text[32] = {};
    GetWindowTextW(target, text, 32);
    EXPECT_EQ(std::u16string(text), u"Answered");
    EXPECT_EQ(scene_.Failures(),
              std::vector<std::string>{
                  "script for wizard Q417 PrinterDriver Installer ended without closing it"});
    DestroyWindow(target);
}

TEST_F(Progress, TheLibraryCarriesItsLogoAndTexts) {
    HBITMAP logo = LoadBitmapW(disc_.Module(), MAKEINTRESOURCEW(setup::kLogoBitmap));
    ASSERT_NE(logo, nullptr);
    BITMAP size{};
    ASSERT_NE(GetObjectW(logo, sizeof size, &size), 0);
    EXPECT_EQ(size.bmWidth, 94);
    EXPECT_EQ(size.bmHeight, 65);
    EXPECT_EQ(size.bmBitsPixel, 24);
    DeleteObject(logo);
    struct Case {
        UINT id;
        const char16_t* text;
    };
    const Case cases[] = {
        {setup::kInstallerTitle, u"%s PrinterDriver Installer"},
        {setup::kAskCancelInstall, u"Do you cancel installing the driver?"},
        {setup::kRebootMarkerName, u"%sKVSETUP.rbt"},
        {setup::kNotAdministratorInstall,
         u"Do not lonin with Administrator privileges. Be sure to log on with Administrator "
         u"privileges.\nStop installing."},
    };
    for (const auto& c : cases) {
        WCHAR text[512] = {};
        LoadStringW(disc_.Module(), c.id, text, 512);
        EXPECT_EQ(std::u16string(text), c.text) << c.id;
    }
}

}  // namespace
}  // namespace setup_test
