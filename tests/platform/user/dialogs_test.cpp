/*
 * Drives dialogs built from in-memory templates through scripted user input, checking focus, the
 * ends of the modal loop, edit and button behaviour, and GetDlgItemInt. ResourceScene makes
 * kResources the resources of kModule, so DialogBoxParamW(kModule, 113) finds kForm. ModalScene
 * hands each modal loop the next script registered with ExpectModal, and records a failure for a
 * loop with no script or a script that leaves its dialog open. FormProcedure writes what it sees
 * into the Log that logged points to. The fixture sets that pointer before each test, clears it
 * after, and checks then that no window outlived the test.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/resources.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace winplat::control;

// Passed both to ResourceScene and to every DialogBoxParamW, so the templates below are found
// under it.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7300000);

enum : WORD {
    kName = 100,
    kCount = 101,
    kAuto = 102,
    kManual = 103,
    kRadio1 = 104,
    kRadio2,
    kRadio3,
    kOther = 107,
    kNested = 108
};

// Tab stops and groups matter to ChecksAndRadioGroups: kRadio1 starts a group holding kRadio2 and
// the disabled kRadio3, kOther starts the next group, and kNested is the next tab stop after
// kRadio1. kName starts as "abc", the text undo restores.
const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Edit", u"abc", kName, WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 100, 12},
    {u"Edit", u"", kCount, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, 0, 10, 25, 40, 12},
    {u"Button", u"Auto", kAuto, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10, 40, 50, 10},
    {u"Button", u"Manual", kManual, WS_VISIBLE | BS_CHECKBOX, 0, 70, 40, 50, 10},
    {u"Button", u"One", kRadio1, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 10, 55,
     50, 10},
    {u"Button", u"Two", kRadio2, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 10, 65, 50, 10},
    {u"Button", u"Three", kRadio3, WS_DISABLED | BS_AUTORADIOBUTTON, 0, 10, 75, 50, 10},
    {u"Button", u"Other", kOther, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 10, 85, 50, 10},
    {u"Button", u"Nested", kNested, WS_VISIBLE | WS_TABSTOP, 0, 70, 85, 50, 14},
    {u"Button", u"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 124, 100, 50, 14},
    {u"Button", u"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 181, 100, 50, 14},
};
// Found under resource number 113, which ExpectModal and the failure messages name as "#113".
const WINPLAT_DIALOG kForm{
    WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 240, 120, u"Form", kItems, std::size(kItems)};
const WINPLAT_DIALOG_ITEM kStrangeItem[] = {
    {u"NoSuchControl", u"", 1, WS_VISIBLE, 0, 0, 0, 10, 10}};
const WINPLAT_DIALOG kStrange{WS_POPUP, 0, 0, 0, 50, 50, u"", kStrangeItem, 1};
// The list ends at an all-null entry. Number 114 is absent, the STRANGE template holds a control
// of an unknown class, and number 5 holds 3 bytes that are no template, so every name
// TemplatesThatCannotBeMade tries yields -1.
const WINPLAT_RESOURCE kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(113), &kForm, sizeof kForm},
                                       {RT_DIALOG, u"STRANGE", &kStrange, sizeof kStrange},
                                       {RT_DIALOG, MAKEINTRESOURCEW(5), "bad", 3},
                                       {nullptr, nullptr, nullptr, 0}};

// What the test dialog's procedure saw, and how it answers.
struct Log {
    std::vector<std::string> events;
    // What WM_INITDIALOG returns: with TRUE the focus goes to kName, the first tab stop; with
    // FALSE no control has it when the script starts.
    BOOL initAnswer = TRUE;
    // When set, WM_INITDIALOG ends the dialog with 7, so no loop and no script run.
    bool endInInit = false;
};
// FormProcedure is a plain callback and reaches the running test's Log only through this pointer.
Log* logged = nullptr;

// Turns a WM_COMMAND wParam into the logged word; any code not listed, BN_CLICKED included, reads
// as "clicked".
std::string Code(WPARAM w) {
    switch (HIWORD(w)) {
        case EN_SETFOCUS:
            return "setfocus";
        case EN_KILLFOCUS:
            return "killfocus";
        case EN_UPDATE:
            return "update";
        case EN_CHANGE:
            return "change";
        case EN_MAXTEXT:
            return "maxtext";
        default:
            return "clicked";
    }
}

INT_PTR CALLBACK FormProcedure(HWND dialog, UINT msg, WPARAM w, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            logged->events.push_back("init");
            // Limits the name edit to 5 characters on every creation, nested dialogs included,
            // which AnEditTypedKeyByKey relies on.
            SendDlgItemMessageW(dialog, kName, EM_LIMITTEXT, 5, 0);
            if (logged->endInInit) EndDialog(dialog, 7);
            return logged->initAnswer;
        case WM_COMMAND:
            logged->events.push_back(std::to_string(LOWORD(w)) + " " + Code(w));
            // OK and Cancel end the dialog with their own id, so DialogBoxParamW returns IDOK or
            // IDCANCEL and Cancel is logged as "2 clicked".
            if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) EndDialog(dialog, LOWORD(w));
            // Runs a second modal dialog from the same template inside this handler, so the outer
            // loop waits until the inner one ends; its result is logged as "nested <result>".
            if (LOWORD(w) == kNested)
                logged->events.push_back(
                    "nested " + std::to_string(DialogBoxParamW(kModule, MAKEINTRESOURCEW(113),
                                                               dialog, FormProcedure, 0)));
            return TRUE;
        case WM_DESTROY:
            logged->events.push_back("destroy");
            return FALSE;
        default:
            return FALSE;
    }
}

class Dialogs : public ::testing::Test {
  protected:
    // Set before any dialog exists, so FormProcedure never sees a null logged.
    void SetUp() override { logged = &log; }
    void TearDown() override {
        // Every dialog, nested ones too, must have been destroyed by the end of each test.
        EXPECT_TRUE(LiveWindows().empty());
        logged = nullptr;
    }
    // With a null script nothing is registered, so the loop that follows has no script and
    // ModalScene records it as unexpected.
    INT_PTR Run(ModalScript script) {
        if (script) ExpectModal(ModalKind::kDialog, u"#113", std::move(script));
        return DialogBoxParamW(kModule, MAKEINTRESOURCEW(113), nullptr, FormProcedure, 0);
    }
    // Reads at most 63 characters plus the ending null; a longer text comes back cut.
    std::u16string Text(HWND dialog, int id) {
        WCHAR buffer[64];
        GetDlgItemTextW(dialog, id, buffer, 64);
        return buffer;
    }
    // Made in this order, so the resources exist before any dialog, and the modal scene is
    // destroyed before them.
    ResourceScene resources{kModule, kResources, nullptr};
    ModalScene scene;
    Log log;
};

TEST_F(Dialogs, FocusAfterInitDialogAndTheEndsOfTheLoop) {
    struct Case {
        const char* name;
        BOOL initAnswer;
        std::function<void(HWND)> act;
        INT_PTR result;
        int focus;  // the control with the focus when the script starts
    } cases[] = {
        {"enter presses the default button", TRUE, [](HWND d) { PressEnter(d); }, IDOK, kName},
        {"esc cancels", FALSE, [](HWND d) { PressEscape(d); }, IDCANCEL, 0},
        {"a click on cancel", TRUE, [](HWND d) { Click(d, IDCANCEL); }, IDCANCEL, kName},
    };
    // The one fixture Log is reset for each case, so events.back() belongs to this case's dialog.
    for (const auto& c : cases) {
        log = Log{};
        log.initAnswer = c.initAnswer;
        int focus = -1;
        INT_PTR result = Run([&](HWND d) {
            // Taken when the script starts, once the loop runs: 0 means no control had the focus.
            focus = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
            c.act(d);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
        EXPECT_EQ(log.events.back(), "destroy") << c.name;
    }
    // Each of the three loops had its script and each script closed its dialog.
    EXPECT_TRUE(scene.Failures().empty());
}

TEST_F(Dialogs, EndDialogInsideInitDialogSkipsTheLoop) {
    log.endInInit = true;
    EXPECT_EQ(Run(nullptr), 7);
    EXPECT_EQ(log.events, (std::vector<std::string>{"init", "destroy"}));
    EXPECT_TRUE(scene.Failures().empty());  // no loop ran, so no script was wanted
}

TEST_F(Dialogs, NestedDialogsTakeTheNextScript) {
    // Scripts are taken in the order registered: this one goes to the outer dialog, whose click on
    // kNested opens the inner dialog that takes the next.
    ExpectModal(ModalKind::kDialog, u"#113", [](HWND outer) {
        Click(outer, kNested);
        PressEnter(outer);
    });
    ExpectModal(ModalKind::kDialog, u"#113", [](HWND inner) { PressEscape(inner); });
    EXPECT_EQ(DialogBoxParamW(kModule, MAKEINTRESOURCEW(113), nullptr, FormProcedure, 0), IDOK);
    auto& e = log.events;
    // The inner dialog ended with Escape, so the logged result is IDCANCEL, 2.
    EXPECT_NE(std::find(e.begin(), e.end(), "nested 2"), e.end());
    EXPECT_TRUE(scene.Failures().empty());
}

TEST_F(Dialogs, ForgottenAndUnfinishedScriptsFailButNeverHang) {
    // With no script the loop ends itself with IDCANCEL instead of waiting; the second script
    // types but never closes, so it too ends with IDCANCEL. Each run leaves one failure, in that
    // order.
    EXPECT_EQ(Run(nullptr), IDCANCEL);
    EXPECT_EQ(Run([](HWND d) { Type(d, kName, u"x"); }), IDCANCEL);
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"unexpected dialog #113",
                                        "script for dialog #113 ended without closing it"}));
}

TEST_F(Dialogs, TheDialogAndItsControlsKeepTheFontTheyAreGiven) {
    LOGFONTW description{};
    description.lfHeight = -12;
    HFONT font = CreateFontIndirectW(&description);
    // The script checks the dialog and three kinds of control, then ends the dialog with EndDialog
    // itself instead of simulated input.
    ExpectModal(ModalKind::kDialog, u"#113", [font](HWND d) {
        for (HWND w : {d, GetDlgItem(d, kName), GetDlgItem(d, kAuto), GetDlgItem(d, IDOK)}) {
            // No font is set at first, and each window keeps the handle it is then given.
            EXPECT_EQ(SendMessageW(w, WM_GETFONT, 0, 0), 0);
            SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            EXPECT_EQ(SendMessageW(w, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
        }
        EndDialog(d, IDOK);
    });
    EXPECT_EQ(DialogBoxParamW(kModule, MAKEINTRESOURCEW(113), nullptr, FormProcedure, 0), IDOK);
    // Deleted only once the dialog whose windows held the handle is gone.
    DeleteObject(font);
}

TEST_F(Dialogs, TemplatesThatCannotBeMade) {
    struct Case {
        LPCWSTR name;
    } cases[] = {{MAKEINTRESOURCEW(114)}, {u"strange"}, {MAKEINTRESOURCEW(5)}};
    for (const auto& c : cases)
        EXPECT_EQ(DialogBoxParamW(kModule, c.name, nullptr, FormProcedure, 0), -1);
    EXPECT_EQ(DialogBoxParamA(kModule, "STRANGE", nullptr, FormProcedure, 0), -1);
    // A module with no resources gives no template, so the modeless call returns null.
    EXPECT_EQ(CreateDialogParamW(reinterpret_cast<HINSTANCE>(0x99), MAKEINTRESOURCEW(113), nullptr,
                                 FormProcedure, 0),
              nullptr);
    // Templates that cannot be made never reach a loop, so no script is missed.
    EXPECT_TRUE(scene.Failures().empty());
}

TEST_F(Dialogs, AnEditTypedKeyByKey) {
    Run([&](HWND d) {
        // Clears the init event, leaving only what the script causes.
        log.events.clear();
        Type(d, kName, u"123456");  // the limit is 5; the text selected by focus is replaced
        EXPECT_EQ(Text(d, kName), u"12345");
        SendDlgItemMessageW(d, kName, EM_UNDO, 0, 0);  // a run of typing is one step
        EXPECT_EQ(Text(d, kName), u"abc");
        SetDlgItemTextW(d, kName, u"longer than five");  // WM_SETTEXT is not limited
        EXPECT_EQ(Text(d, kName), u"longer than five");
        // ES_NUMBER refuses the 'x', so the text becomes "42" with two update and change pairs.
        Type(d, kCount, u"4x2");
        BOOL translated = FALSE;
        EXPECT_EQ(GetDlgItemInt(d, kCount, &translated, FALSE), 42u);
        EXPECT_TRUE(translated);
        // Moving the focus off kCount brings its killfocus.
        Leave(d, kCount);
        PressEscape(d);
    });
    std::vector<std::string> expected{
        "100 update",    "100 change",  // "1" replaces "abc", selected when the focus came
        "100 update",    "100 change",    "100 update", "100 change",  "100 update",
        "100 change",    "100 update",    "100 change", "100 maxtext",  // "6" is refused
        "100 update",    "100 change",                                  // undo
        "100 update",    "100 change",                                  // WM_SETTEXT
        "100 killfocus", "101 setfocus",  "101 update", "101 change",  "101 update",
        "101 change",    "101 killfocus", "2 clicked",  "destroy"};
    EXPECT_EQ(log.events, expected);
    EXPECT_TRUE(scene.Failures().empty());
}

TEST_F(Dialogs, ChecksAndRadioGroups) {
    Run([&](HWND d) {
        Click(d, kAuto);
        Click(d, kManual);  // a plain check box is left to the dialog
        // BS_AUTOCHECKBOX toggles itself on a click; BS_CHECKBOX only tells the dialog, and
        // FormProcedure does not check it.
        EXPECT_EQ(IsDlgButtonChecked(d, kAuto), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, kManual), static_cast<UINT>(BST_UNCHECKED));
        CheckDlgButton(d, kRadio3, BST_CHECKED);
        CheckDlgButton(d, kOther, BST_CHECKED);
        Click(d, kRadio2);  // clears its group, the disabled one too, but not the next group
        EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, kRadio3), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, kOther), static_cast<UINT>(BST_CHECKED));
        // From kRadio2 the arrow goes up to kRadio1, and the auto radio button is checked as it
        // takes the focus.
        PressKey(d, VK_UP);  // the arrow moves within the group, skipping the disabled one
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kRadio1);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadio1), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(d, kRadio2), static_cast<UINT>(BST_UNCHECKED));
        // Checks the last id and clears the others in the range kRadio1 to kRadio3.
        CheckRadioButton(d, kRadio1, kRadio3, kRadio3);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadio1), static_cast<UINT>(BST_UNCHECKED));
        PressTab(d);  // from the group's tab stop to the next tab stop
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kNested);
        // Registered before Enter, so the nested dialog opened by kNested finds a script; Escape
        // then closes the outer dialog.
        ExpectModal(ModalKind::kDialog, u"#113", [](HWND nested) { PressEscape(nested); });
        PressEnter(d);  // Enter on a focused push button presses that button
        PressEscape(d);
    });
    // Enter pressed kNested once, and not the default OK button as well.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "108 clicked"), 1);
    EXPECT_TRUE(scene.Failures().empty());
}

TEST_F(Dialogs, AWorkerSendsToTheDialogWhileItsLoopRuns) {
    // Atomic because the worker reads the handle and the script reads the flag from different
    // threads.
    std::atomic<HWND> shown{nullptr};
    std::atomic<bool> sent{false};
    std::thread worker([&] {
        // Polls for about five seconds at most; if no handle appears, the worker still sets sent,
        // so the script's wait ends.
        for (int i = 0; i < 5000 && !shown; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (shown) SetDlgItemTextW(shown, kName, u"from the worker");  // a SendMessageW
        sent = true;
    });
    EXPECT_EQ(Run([&](HWND d) {
                  shown = d;
                  // The script waits through WaitUntil on the dialog instead of sleeping, so the
                  // worker's sent message can be handled on the dialog's thread meanwhile.
                  EXPECT_TRUE(WaitUntil(d, [&] { return sent.load(); }));
                  EXPECT_EQ(Text(d, kName), u"from the worker");
                  PressEnter(d);
              }),
              IDOK);
    worker.join();
    EXPECT_TRUE(scene.Failures().empty());
}

// Each case sets the edit's text and reads it back through the parent. Leading spaces are skipped,
// a minus sign counts only when signed, trailing characters or an empty text fail, and values past
// the unsigned or signed range give 0 with FALSE.
TEST(DialogNumbers, GetDlgItemIntReadsAsWindowsDoes) {
    WNDCLASSW c{};
    struct Case {
        const char16_t* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {u"42", FALSE, 42, TRUE},         {u"  -7", TRUE, static_cast<UINT>(-7), TRUE},
        {u"-7", FALSE, 0, FALSE},         {u"", FALSE, 0, FALSE},
        {u"12a", FALSE, 0, FALSE},        {u"4294967295", FALSE, 4294967295u, TRUE},
        {u"4294967296", FALSE, 0, FALSE}, {u"2147483648", TRUE, 0, FALSE},
    };
    HWND parent = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 10, 10, parent,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    for (const auto& k : cases) {
        SetWindowTextW(edit, k.text);
        // Starts at -1, neither TRUE nor FALSE, so a call that never wrote it fails the check.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(parent, 5, &translated, k.isSigned), k.value);
        EXPECT_EQ(translated, k.translated);
    }
    // Written as signed, the text is "-12" rather than the unsigned 4294967284.
    SetDlgItemInt(parent, 5, static_cast<UINT>(-12), TRUE);
    WCHAR buffer[16];
    GetWindowTextW(edit, buffer, 16);
    EXPECT_EQ(std::u16string(buffer), u"-12");
    (void)c;
    DestroyWindow(parent);
}

}  // namespace
