/*
 * Loads script files with LoadScriptFile and checks that their steps drive a dialog, a message
 * box, a file chooser and a wizard. A file with any fault is refused as a whole, with the file and
 * line named. A program started by a test finds its script through WINPLAT_SCRIPT. The dialogs
 * come from kResources, served for kModule by the fixture's ResourceScene, and the dialog and page
 * procedures copy what the controls held into the global outcome. Each test writes its script to a
 * file of its own, removed in TearDown.
 */
#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/resources.h>
#include <winplat/control/user.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace winplat::control;

// The module handle for which the fixture's ResourceScene serves kResources; the dialog and page
// calls name it.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7310000);

// Control ids: the edit box, the auto check box and the button that asks a question.
enum : WORD { kName = 100, kCheck = 101, kAsk = 102 };

const WINPLAT_DIALOG_ITEM kItems[] = {
    {u"Edit", u"", kName, WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 100, 12},
    {u"Button", u"Check", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10, 25, 50, 10},
    {u"Button", u"Ask", kAsk, WS_VISIBLE | WS_TABSTOP, 0, 10, 40, 50, 14},
    {u"Button", u"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 124, 60, 50, 14},
};
const WINPLAT_DIALOG kForm{WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 80, u"Form", kItems,
                           std::size(kItems)};
const WINPLAT_DIALOG_ITEM kNameItems[] = {
    {u"Edit", u"", kName, WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 100, 12}};
const WINPLAT_DIALOG kNamePage{WS_CHILD, 0, 0, 0, 200, 80, u"Name", kNameItems, 1};
const WINPLAT_DIALOG_ITEM kCheckItems[] = {
    {u"Button", u"Check", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 10, 25, 50, 10}};
const WINPLAT_DIALOG kCheckPage{WS_CHILD, 0, 0, 0, 200, 80, u"Check", kCheckItems, 1};
// The table ends with an all-null entry.
const WINPLAT_RESOURCE kResources[] = {{RT_DIALOG, u"SCRIPTED", &kForm, sizeof kForm},
                                       {RT_DIALOG, u"NAMEPAGE", &kNamePage, sizeof kNamePage},
                                       {RT_DIALOG, u"CHECKPAGE", &kCheckPage, sizeof kCheckPage},
                                       {nullptr, nullptr, nullptr, 0}};

// What the dialog held when it was confirmed, and what the message box answered.
struct Outcome {
    std::u16string name;
    bool checked = false;
    int answer = 0;
};
// Global because the dialog procedures are plain callbacks; tests reset it before showing
// anything.
Outcome outcome;

// Ask shows a Yes/No box and keeps its answer. OK copies the edit text and the check state into
// outcome before ending with IDOK, and Cancel ends with IDCANCEL. Every WM_COMMAND reports TRUE,
// other messages FALSE.
INT_PTR CALLBACK FormProcedure(HWND dialog, UINT msg, WPARAM w, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    if (LOWORD(w) == kAsk) outcome.answer = MessageBoxW(dialog, u"Sure?", u"Ask", MB_YESNO);
    if (LOWORD(w) == IDOK) {
        WCHAR text[64] = {};
        // At most 63 characters and the terminator fit in text.
        GetDlgItemTextW(dialog, kName, text, 64);
        outcome.name = text;
        outcome.checked = IsDlgButtonChecked(dialog, kCheck) == BST_CHECKED;
        EndDialog(dialog, IDOK);
    }
    if (LOWORD(w) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return TRUE;
}

// The wizard's pages: the first keeps its name when left, the last offers Finish and keeps its
// check then.
INT_PTR CALLBACK PageProcedure(HWND page, UINT msg, WPARAM, LPARAM l) {
    // Messages other than notifications report TRUE only for WM_INITDIALOG.
    if (msg != WM_NOTIFY) return msg == WM_INITDIALOG;
    UINT code = reinterpret_cast<NMHDR*>(l)->code;
    if (code == PSN_WIZNEXT) {
        WCHAR text[64] = {};
        GetDlgItemTextW(page, kName, text, 64);
        outcome.name = text;
    }
    // Only the second page has the check box, so only it turns Next into Finish when shown.
    if (code == PSN_SETACTIVE && GetDlgItem(page, kCheck))  // the last page
        SendMessageW(GetParent(page), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    if (code == PSN_WIZFINISH) outcome.checked = IsDlgButtonChecked(page, kCheck) == BST_CHECKED;
    return FALSE;
}

class ScriptFiles : public ::testing::Test {
  protected:
    // Overwrites this test's file with text and returns its path for LoadScriptFile.
    std::string Write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // A file of each test's own: ctest runs the tests of this program side by side.
    std::string path_ = ::testing::TempDir() + "script_files_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    ResourceScene resources_{kModule, kResources, nullptr};
    MessageScene messages_;
};

TEST_F(ScriptFiles, DriveADialogAMessageBoxAndAFileChooser) {
    ModalScene scene;
    outcome = {};
    // The script mixes a # comment, a CRLF line end and a blank line and must still load without
    // fault. The check box is clicked three times, as 0x65, 0101 and 101, all id 101, so from
    // unchecked it ends checked. The enter step presses the default OK, the message step answers
    // the box that Ask opens, and the chooser step with * serves any title.
    ASSERT_EQ(LoadScriptFile(Write("# a person filling the form\n"
                                   "dialog SCRIPTED\r\n"
                                   "  click 102\n"
                                   "  click 0x65\n"
                                   "  click 0101\n"  // decimal, not octal: the check box again
                                   "  click 101\n"
                                   "\n"
                                   "  type 100 Grüße aus Köln\n"
                                   "  enter\n"
                                   "message no\n"
                                   "chooser *\n"
                                   "  path C:\\cards\\front.bmp\n")),
              "");
    // The dialog ends through the OK branch of FormProcedure, which has filled outcome.
    EXPECT_EQ(DialogBoxParamW(kModule, u"SCRIPTED", nullptr, FormProcedure, 0), IDOK);
    EXPECT_EQ(outcome.name, u"Grüße aus Köln");
    EXPECT_TRUE(outcome.checked);
    EXPECT_EQ(outcome.answer, IDNO);

    WCHAR file[MAX_PATH] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = u"Open picture";
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(std::u16string(file), u"C:\\cards\\front.bmp");
    // The scene saw nothing unscripted.
    EXPECT_EQ(scene.Failures(), std::vector<std::string>{});
}

TEST_F(ScriptFiles, DriveAWizard) {
    ModalScene scene;
    outcome = {};
    // The wizard's title matches the sheet caption below; next fires PSN_WIZNEXT, which keeps the
    // name, and finish fires PSN_WIZFINISH, which keeps the check.
    ASSERT_EQ(LoadScriptFile(Write("wizard Card setup\n"
                                   "  type 100 Front\n"
                                   "  next\n"
                                   "  click 101\n"
                                   "  finish\n")),
              "");
    HPROPSHEETPAGE pages[2];
    for (int i = 0; i < 2; ++i) {
        PROPSHEETPAGEW p{};
        p.dwSize = sizeof p;
        p.hInstance = kModule;
        p.pszTemplate = i == 0 ? u"NAMEPAGE" : u"CHECKPAGE";
        p.pfnDlgProc = PageProcedure;
        // Both pages come from kModule's templates and share PageProcedure.
        pages[i] = CreatePropertySheetPageW(&p);
    }
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_WIZARD;
    h.hInstance = kModule;
    h.pszCaption = u"Card setup";
    h.nPages = 2;
    h.phpage = pages;
    // A wizard ended by Finish returns 1.
    EXPECT_EQ(PropertySheetW(&h), 1);
    EXPECT_EQ(outcome.name, u"Front");
    EXPECT_TRUE(outcome.checked);
    EXPECT_EQ(scene.Failures(), std::vector<std::string>{});
}

TEST_F(ScriptFiles, AFileWithAFaultIsNotUsedAtAll) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each case is a file and the fault LoadScriptFile must return after the path and a comma.
    const Case cases[] = {
        {"click 1\n", "line 1: step \"click\" before any dialog, sheet, wizard or chooser"},
        {"dialog A\nclick one\n", "line 2: \"click\" needs a control id"},
        {"dialog A\nslide 5\n", "line 2: \"slide\" needs a control id and a number"},
        {"dialog A\njump 5\n", "line 2: unknown step \"jump\""},
        {"dialog\n", "line 1: \"dialog\" needs a name, or * for any"},
        {"chooser *\nclick 1\n", "line 2: unknown file chooser step \"click\""},
        {"dialog A\nmessage maybe\n", "line 2: \"message\" needs a button"},
        {"wizard W\npage next\n", "line 2: \"page\" needs a page number"},
        {"sheet S\nfly\n", "line 2: unknown step \"fly\""},
        {"wizard W\nwait back\n", "line 2: \"wait\" needs ok, next or finish"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoadScriptFile(Write(c.text)), path_ + ", " + c.fault);
        // A refused file leaves no script queued.
        EXPECT_TRUE(TakeUnusedScripts().empty());
    }
    // A file that does not exist is named in the fault too.
    EXPECT_EQ(LoadScriptFile(path_ + ".missing"), "cannot read " + path_ + ".missing");
    // No answer of a refused file was queued either: the box gets its default button.
    LoadScriptFile(Write("message yes\nbad\n"));
    EXPECT_EQ(MessageBoxW(nullptr, u"?", u"Ask", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

// A program started by a test finds its script through the environment, the first time it shows
// a message box.
TEST_F(ScriptFiles, TheEnvironmentNamesTheFileOfAnotherProcess) {
    // The threadsafe style runs the child by starting the test program again, so the script is
    // found only through the environment set next.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("WINPLAT_SCRIPT", Write("message retry\n").c_str(), 1);
    // The box answers the scripted retry, and its result becomes the exit code.
    EXPECT_EXIT(std::exit(MessageBoxW(nullptr, u"Printer busy", u"Card", MB_RETRYCANCEL)),
                ::testing::ExitedWithCode(IDRETRY), "");
    unsetenv("WINPLAT_SCRIPT");
}

}  // namespace
