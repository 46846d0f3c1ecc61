// The common property-sheet library as a printer driver meets it: loaded by name from the
// system folder, it asks a sheet callback for its pages and its look, shows the pages as one
// sheet, passes a page's reported result to the callback and answers how the sheet ended.
#include <commctrl.h>
#include <compstui.h>
#include <gtest/gtest.h>
#include <prsht.h>
#include <windows.h>
#include <winplat/control/resources.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/control/windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace winplat::control;

// The instance handle that kResources is registered under. The page records and the sheet header
// both name it, so templates 201 and 202 are found under it.
const HINSTANCE kCaller = reinterpret_cast<HINSTANCE>(0x7500000);

// Both templates share this single visible edit control. They are child-control dialogs of the
// same size and differ only in their captions.
const WINPLAT_DIALOG_ITEM kItems[] = {{u"Edit", u"", 10, WS_VISIBLE | WS_TABSTOP, 0, 7, 7, 80, 12}};
const WINPLAT_DIALOG kFirst{WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 120, u"First", kItems, 1};
const WINPLAT_DIALOG kSecond{WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 120, u"Second", kItems, 1};
// Two dialog resources under ids 201 and 202, with an all-null entry ending the table.
const WINPLAT_RESOURCE kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(201), &kFirst, sizeof kFirst},
                                       {RT_DIALOG, MAKEINTRESOURCEW(202), &kSecond, sizeof kSecond},
                                       {nullptr, nullptr, nullptr, 0}};

// One sheet: how its callback answers, and what the callback and its pages saw.
struct Trial {
    // SheetCallback returns this for INIT. NoSheetIsShownWithoutInitOrPages sets it to -1 or 0 so
    // that no sheet is shown.
    LONG initAnswer = 1;
    // AddPages reads this count. At most 2 fit, since there are two templates and a two-entry
    // dialogs array.
    int pages = 2;
    bool common = false;  // the pages given as dialog page records
    // Copied into the info header. With title "Card" the default hides Apply and gives the caption
    // "Card Properties" that most tests expect.
    WORD flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
    LPWSTR title = const_cast<LPWSTR>(u"Card");
    // Event log in call order, compared whole against each case's expected list.
    std::vector<std::string> seen;
    // Captured at INIT so that page procedures and the refusal test can call the library while the
    // sheet runs.
    HANDLE host = nullptr;
    PFNCOMPROPSHEET function = nullptr;
    // One token per add call, in order. Pages always report against tokens.front(), and SET_RESULT
    // compares against tokens[0].
    std::vector<LONG_PTR> tokens;
    // Written by the library through the pointer passed with CPSFUNC_ADD_PCOMPROPSHEETUIW. It
    // stays -1 when pages are added one by one.
    LONG added = -1;
};

// Dialog procedure shared by every page. It reaches the Trial through the page record it was
// created with, and on apply it reports CPSUI_OK against the first token.
INT_PTR CALLBACK PageProcedure(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // WM_INITDIALOG's lParam is the page record. Keeping it in DWLP_USER lets later messages
        // reach the Trial, which the code reads from the record's own lParam.
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        auto& trial = *reinterpret_cast<Trial*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
        trial.seen.push_back("page");
        return TRUE;
    }
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no record and get FALSE, as does every
    // message other than WM_NOTIFY.
    if (msg != WM_NOTIFY || !record) return FALSE;
    auto& trial = *reinterpret_cast<Trial*>(record->lParam);
    // On PSN_APPLY the page reports through the function captured at INIT, always naming
    // tokens.front(). In the two-page cases both pages therefore log "result 1 first", with 1
    // being CPSUI_OK.
    if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
        const LONG_PTR reported =
            trial.function(trial.host, CPSFUNC_SET_RESULT, trial.tokens.front(), CPSUI_OK);
        // Logs what the report call returned; every case expects 1.
        trial.seen.push_back("apply " + std::to_string(reported));
    }
    // Every notification, apply included, is answered with PSNRET_NOERROR so the sheet may go on
    // to close.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}

// Adds trial.pages pages in one of two ways. Either one COMPROPSHEETUI record lists dialog
// templates, or each page gets its own CreatePropertySheetPageW handle. Each add call's return is
// pushed onto trial.tokens.
void AddPages(PPROPSHEETUI_INFO info, Trial& trial) {
    if (trial.common) {
        // Records naming templates 201 and 202 with the shared procedure. The library builds the
        // pages from them.
        DLGPAGE dialogs[2] = {{sizeof(DLGPAGE), 0, PageProcedure, nullptr, 0, {201}},
                              {sizeof(DLGPAGE), 0, PageProcedure, nullptr, 0, {202}}};
        COMPROPSHEETUI record{};
        record.cbSize = sizeof record;
        record.hInstCaller = kCaller;
        record.UserData = reinterpret_cast<ULONG_PTR>(&trial);
        record.pDlgPage = dialogs;
        // cDlgPage tells how many of the two entries to take, so pages above 2 would run past the
        // array.
        record.cDlgPage = static_cast<WORD>(trial.pages);
        // One add call, and so one token, covers the whole record. The last argument receives the
        // number of pages added, which the dialog-record case expects to be 2.
        trial.tokens.push_back(info->pfnComPropSheet(
            info->hComPropSheet, CPSFUNC_ADD_PCOMPROPSHEETUIW, reinterpret_cast<LPARAM>(&record),
            reinterpret_cast<LPARAM>(&trial.added)));
        return;
    }
    for (int i = 0; i < trial.pages; ++i) {
        PROPSHEETPAGEW page{};
        // The size of the version-3 page record layout.
        page.dwSize = PROPSHEETPAGEW_V3_SIZE;
        page.hInstance = kCaller;
        // i = 0 names template 201 ("First") and i = 1 names 202 ("Second").
        page.pszTemplate = MAKEINTRESOURCEW(201 + i);
        page.pfnDlgProc = PageProcedure;
        page.lParam = reinterpret_cast<LPARAM>(&trial);
        // Each page handle is added with its own call and so gets its own token. Only the first
        // token is ever reported against.
        trial.tokens.push_back(
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE,
                                  reinterpret_cast<LPARAM>(CreatePropertySheetPageW(&page)), 0));
    }
}

// Answers the library by reason: INIT adds pages, GET_INFO_HEADER fills the header, SET_RESULT
// takes a page's report and DESTROY ends the sheet. Each reason is logged to trial.seen.
LONG CALLBACK SheetCallback(PPROPSHEETUI_INFO info, LPARAM lParam) {
    // lParamInit is the value given to CommonPropertySheetUIW in Show, which is the Trial's
    // address.
    auto& trial = *reinterpret_cast<Trial*>(info->lParamInit);
    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT:
            trial.seen.push_back("init");
            trial.host = info->hComPropSheet;
            trial.function = info->pfnComPropSheet;
            AddPages(info, trial);
            info->Result = 7;  // what the caller gets when no page reports
            // An answer of 0 or -1 makes Show fail after logging only "init", as
            // NoSheetIsShownWithoutInitOrPages checks.
            return trial.initAnswer;
        case PROPSHEETUI_REASON_GET_INFO_HEADER: {
            trial.seen.push_back("header");
            auto* header = reinterpret_cast<PPROPSHEETUI_INFO_HEADER>(lParam);
            // Flags and title decide the caption and whether Apply appears.
            // TheHeaderGivesTitleAndApplyButton traces each combination.
            header->Flags = trial.flags;
            header->pTitle = trial.title;
            header->hInst = kCaller;
            return 1;
        }
        case PROPSHEETUI_REASON_SET_RESULT: {
            auto* report = reinterpret_cast<PSETRESULT_INFO>(lParam);
            // Comparing hSetResult with the first token tells which add the report belongs to.
            const bool first = reinterpret_cast<LONG_PTR>(report->hSetResult) == trial.tokens[0];
            trial.seen.push_back("result " + std::to_string(report->Result) +
                                 (first ? " first" : " other"));
            // The reported value replaces the 7 set at INIT. OK therefore ends with result
            // CPSUI_OK, while Cancel and Escape, which report nothing, leave 7.
            info->Result = static_cast<ULONG_PTR>(report->Result);
            return 1;
        }
        case PROPSHEETUI_REASON_DESTROY:
            trial.seen.push_back("destroy");
            return 1;
        default:
            return -1;
    }
}

// Installs the library into the sandbox's system folder, loads it by bare name and resolves
// CommonPropertySheetUIW. While the sheet is shown, the tests drive it through ModalScene
// handlers.
class CommonPropertySheets : public ::testing::Test {
  protected:
    CommonPropertySheets() {
        InstallModule(XV20P_MODULE_DIR "/compstui.dll", u"C:\\Windows\\System32");
        library = LoadLibraryW(u"compstui.dll");
        show = reinterpret_cast<PFN_CommonPropertySheetUIW>(
            GetProcAddress(library, "CommonPropertySheetUIW"));
    }
    // After unloading, no window may still be open and the modal scene may hold no failure.
    ~CommonPropertySheets() override {
        FreeLibrary(library);
        EXPECT_TRUE(LiveWindows().empty());
        EXPECT_TRUE(scene.Failures().empty());
    }

    // Shows the sheet with no parent window and the Trial as the callback's init value; result may
    // be null.
    LONG Show(Trial& trial, DWORD* result) {
        return show(nullptr, SheetCallback, reinterpret_cast<LPARAM>(&trial), result);
    }

    // Members are built in declaration order, so sandbox, modal scene and resources all exist
    // before the constructor body installs and loads the library.
    Sandbox box;
    ModalScene scene;
    // Registers kResources under kCaller for as long as the fixture lives.
    ResourceScene resources{kCaller, kResources, nullptr};
    HMODULE library = nullptr;
    PFN_CommonPropertySheetUIW show = nullptr;
};

TEST_F(CommonPropertySheets, ConfirmAndCancelAsWindowsDoes) {
    ASSERT_NE(show, nullptr);
    struct Case {
        const char* name;
        bool common;
        std::function<void(HWND)> act;
        LONG answer;
        DWORD result;
        std::vector<std::string> seen;
        LONG added;
    } cases[] = {
        {"OK applies each page made, the first reports",
         false,
         [](HWND sheet) {
             // Selecting the second tab makes it create its page, so both pages get PSN_APPLY. The
             // one-page case never shows that tab, so only one page logs.
             SelectPage(sheet, 1);
             EXPECT_TRUE(PressOk(sheet));
         },
         CPSUI_OK,
         CPSUI_OK,
         {"init", "header", "page", "page", "result 1 first", "apply 1", "result 1 first",
          "apply 1", "destroy"},
         -1},
        {"OK with one page made",
         false,
         [](HWND sheet) { EXPECT_TRUE(PressOk(sheet)); },
         CPSUI_OK,
         CPSUI_OK,
         {"init", "header", "page", "result 1 first", "apply 1", "destroy"},
         -1},
        {"Cancel reports nothing",
         false,
         [](HWND sheet) { EXPECT_TRUE(PressCancel(sheet)); },
         CPSUI_CANCEL,
         7,
         {"init", "header", "page", "destroy"},
         -1},
        {"Escape cancels",
         false,
         [](HWND sheet) { PressEscape(sheet); },
         CPSUI_CANCEL,
         7,
         {"init", "header", "page", "destroy"},
         -1},
        {"dialog page records make the pages",
         true,
         [](HWND sheet) {
             // Same steps as the first case, but the pages come from dialog page records, and
             // added ends at 2.
             SelectPage(sheet, 1);
             EXPECT_TRUE(PressOk(sheet));
         },
         CPSUI_OK,
         CPSUI_OK,
         {"init", "header", "page", "page", "result 1 first", "apply 1", "result 1 first",
          "apply 1", "destroy"},
         2},
    };
    // Each case starts from a fresh Trial. Its modal handler runs while Show is still inside the
    // library.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trial trial;
        trial.common = c.common;
        ExpectModal(ModalKind::kPropertySheet, u"Card Properties", [&](HWND sheet) {
            EXPECT_EQ(GetDlgItem(sheet, ID_APPLY_NOW), nullptr);  // PSUIHDRF_NOAPPLYNOW
            // The tab control holds two tabs even when only one page window has been made.
            EXPECT_EQ(SendMessageW(PropSheet_GetTabControl(sheet), TCM_GETITEMCOUNT, 0, 0), 2);
            c.act(sheet);
        });
        // Seeded with 99 so that a result the library never writes would show up.
        DWORD result = 99;
        // Show answers CPSUI_OK for OK and CPSUI_CANCEL for Cancel and Escape.
        EXPECT_EQ(Show(trial, &result), c.answer);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(trial.seen, c.seen);
        EXPECT_EQ(trial.added, c.added);
        EXPECT_TRUE(scene.Failures().empty());
    }
}

TEST_F(CommonPropertySheets, TheHeaderGivesTitleAndApplyButton) {
    struct Case {
        const char* name;
        LPWSTR title;
        WORD flags;
        const char16_t* caption;
        bool apply;
    } cases[] = {
        {"a text with the properties title", const_cast<LPWSTR>(u"Card"), PSUIHDRF_PROPTITLE,
         u"Card Properties", true},
        {"a text as it is", const_cast<LPWSTR>(u"Card"), PSUIHDRF_NOAPPLYNOW, u"Card", false},
        // A string id names a string of the library itself.
        {"a string id", MAKEINTRESOURCEW(64717), PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE,
         u"Device Settings Properties", false},
        {"no title", nullptr, 0, u"", true},
    };
    // The last case shows that a null title with no flags gives an empty caption and keeps Apply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trial trial;
        trial.title = c.title;
        trial.flags = c.flags;
        // Seeded with the opposite of the expected value, so the check fails if the handler never
        // runs.
        bool apply = !c.apply;
        ExpectModal(ModalKind::kPropertySheet, c.caption, [&](HWND sheet) {
            apply = GetDlgItem(sheet, ID_APPLY_NOW) != nullptr;
            PressCancel(sheet);
        });
        // A null result pointer is accepted.
        EXPECT_EQ(Show(trial, nullptr), CPSUI_CANCEL);
        EXPECT_EQ(apply, c.apply);
        EXPECT_TRUE(scene.Failures().empty());
    }
}

// In every case Show returns ERR_CPSUI_GETLASTERROR with a nonzero last error, and seen tells how
// far the callback got.
TEST_F(CommonPropertySheets, NoSheetIsShownWithoutInitOrPages) {
    struct Case {
        const char* name;
        LONG initAnswer;
        int pages;
        std::vector<std::string> seen;
    } cases[] = {
        // A failed INIT cleans up after itself: no DESTROY; the pages it added are released.
        {"INIT fails", -1, 2, {"init"}},
        {"INIT answers 0", 0, 1, {"init"}},
        {"no page added", 1, 0, {"init", "header", "destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trial trial;
        trial.initAnswer = c.initAnswer;
        trial.pages = c.pages;
        DWORD result = 99;
        // With zero pages, header and destroy are still called but no sheet appears, so no modal
        // handler is set.
        EXPECT_EQ(Show(trial, &result), ERR_CPSUI_GETLASTERROR);
        EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(trial.seen, c.seen);
    }
    // A null callback is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(show(nullptr, nullptr, 0, nullptr), ERR_CPSUI_GETLASTERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The library's functions refuse what they cannot use: a handle that is no running sheet, a
// missing page, a result for a page the sheet does not have, a function it does not offer.
TEST_F(CommonPropertySheets, TheLibraryFunctionsRefuseWhatTheyCannotUse) {
    // One page keeps tokens[0] valid while the calls below run.
    Trial trial;
    trial.pages = 1;
    std::vector<LONG_PTR> answers;
    // The calls run while the sheet is up, so trial.host is a live sheet handle.
    ExpectModal(ModalKind::kPropertySheet, u"Card Properties", [&](HWND sheet) {
        // Each call spoils one argument of an otherwise usable call, and each must answer 0.
        answers = {
            trial.function(reinterpret_cast<HANDLE>(&trial), CPSFUNC_SET_RESULT, trial.tokens[0],
                           CPSUI_OK),
            trial.function(trial.host, CPSFUNC_ADD_HPROPSHEETPAGE, 0, 0),
            trial.function(trial.host, CPSFUNC_SET_RESULT, 12345, CPSUI_OK),
            trial.function(trial.host, CPSFUNC_ADD_PCOMPROPSHEETUIW, 0, 0),
            trial.function(trial.host, 42, 0, 0),
        };
        PressCancel(sheet);
    });
    EXPECT_EQ(Show(trial, nullptr), CPSUI_CANCEL);
    EXPECT_EQ(answers, std::vector<LONG_PTR>(5, 0));
    // The refused calls leave the log of a plain cancelled one-page sheet, with no result report.
    EXPECT_EQ(trial.seen, (std::vector<std::string>{"init", "header", "page", "destroy"}));
    // Once the sheet has ended its handle is no longer one.
    EXPECT_EQ(trial.function(trial.host, CPSFUNC_SET_RESULT, trial.tokens[0], CPSUI_OK), 0);
}

}  // namespace
