// The install wizard's pages driven by scripted users: the licence page, the
// welcome page's setup check (passing, failing for rights and for a stopped
// spooler), the model list (and an empty one), the method page's preparation on
// reselection, the summary's Finish, no way back to the licence page, and
// Cancel closing at once.
#include <winplat/control/painting.h>

#include <functional>

#include "InstallSheet.h"
#include "install_fixture.h"
#include "resources/ResourceIds.h"

namespace setup_test {
namespace {

using namespace winplat::control;

// The description with a licence named in its [Information].
std::string Licensed() {
    // The licence key goes just before "Products=", inside [Information]. If the built text had no
    // "Products=", find would return npos and insert would throw std::out_of_range.
    std::string text = kInstallDescription;
    return text.insert(text.find("Products="), "License=License.txt\n");
}

class InstallPages : public InstallTest {
  protected:
    // Runs the install sheet with the script; the sheet's answer and the chosen
    // model.
    std::pair<INT_PTR, int> Run(ModalScript script) {
        // A fresh sheet is built for each run and given the pages for the current description_, so
        // a Describe before Run decides which pages exist.
        setup::CIWzSheet sheet(kInstallTitle, nullptr);
        sheet.AddInstallPages(description_);
        // The expectation is registered before DoModal, which blocks, so the script can drive the
        // wizard once it appears.
        ExpectModal(ModalKind::kWizard, kInstallTitle, std::move(script));
        INT_PTR result = sheet.DoModal();
        // modelIndex is read after DoModal returns, so it is the model chosen when the sheet
        // closed, and -1 if none was chosen.
        return {result, sheet.modelIndex};
    }
};

// The page shown, by its template's first text control: each page has its own.
int PageShown(HWND sheet) {
    HWND page = CurrentPage(sheet);
    // The IDs are tried in order and the first one present wins. The welcome page is recognised by
    // kGuideNotice because kGuideHeading and kGuideFooter are not in the list.
    for (int id : {setup::kLicenseText, setup::kGuideNotice, setup::kModelList,
                   setup::kPlugAndPlayOption, setup::kCheckSummary})
        if (GetDlgItem(page, id)) return id;
    // Zero means no page in the list is showing.
    return 0;
}

void Settle(HWND sheet) {
    // Page changes from a button press arrive as messages, so every check after a press first lets
    // them run.
    PumpMessages(sheet);
}

TEST_F(InstallPages, AWalkToFinishWithoutALicence) {
    Describe(kInstallDescription);
    auto [result, model] = Run([&](HWND s) {
        Settle(s);
        HWND page = CurrentPage(s);
        EXPECT_EQ(PageShown(s), setup::kGuideNotice);
        EXPECT_EQ(ItemText(page, setup::kGuideHeading),
                  u"Start installing [Brelk XV20P] printer driver.\n\nClose other "
                  u"all running "
                  u"applications. After finished all printing, then click [Next].");
        EXPECT_EQ(ItemText(page, setup::kGuideNotice),
                  u"In addition, do not connect the printer and your computer, and "
                  u"do not turn "
                  u"on the printer, until the instructions are given.");
        EXPECT_EQ(ItemText(page, setup::kGuideFooter), u"Click [Next].");
        EXPECT_TRUE(Offered(s, ID_WIZNEXT));
        EXPECT_FALSE(Offered(s, ID_WIZBACK));
        // The caption is altered here so the check after Next shows that moving to the next page
        // puts back kInstallTitle.
        SetWindowTextW(s, u"Changed");
        ASSERT_TRUE(PressNext(s));
        Settle(s);
        WCHAR caption[128] = {};
        GetWindowTextW(s, caption, 128);
        EXPECT_EQ(std::u16string(caption), kInstallTitle);
        page = CurrentPage(s);
        EXPECT_EQ(PageShown(s), setup::kModelList);
        // Both models are listed, and the first is selected before the user chooses.
        EXPECT_EQ(SendDlgItemMessageW(page, setup::kModelList, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessageW(page, setup::kModelList, LB_GETCURSEL, 0, 0), 0);
        EXPECT_TRUE(Offered(s, ID_WIZBACK));
        // Choosing index 1 is what makes the sheet report model 1 at the end.
        Choose(page, setup::kModelList, 1);
        ASSERT_TRUE(PressNext(s));
        Settle(s);
        page = CurrentPage(s);
        EXPECT_EQ(PageShown(s), setup::kPlugAndPlayOption);
        // The plug-and-play option is shown and checked, and the port list is hidden.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, setup::kPlugAndPlayOption)));
        EXPECT_EQ(IsDlgButtonChecked(page, setup::kPlugAndPlayOption), BST_CHECKED);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, setup::kPortList)));
        ASSERT_TRUE(PressNext(s));
        Settle(s);
        EXPECT_EQ(PageShown(s), setup::kCheckSummary);
        EXPECT_TRUE(Offered(s, ID_WIZFINISH));
        EXPECT_TRUE(Offered(s, ID_WIZBACK));
        EXPECT_FALSE(Offered(s, ID_WIZNEXT));
        EXPECT_TRUE(PressFinish(s));
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(model, 1);
    // No message box or beep came up during the whole walk.
    EXPECT_TRUE(TakeShownMessages().empty());
}

// The summary, an owner-drawn control, shows its lines in the window text on the dialog's face,
// as a person reads them; the page's picture is saved in the test's temporary folder.
TEST_F(InstallPages, TheSummaryIsLegible) {
    Describe(kInstallDescription);
    Run([&](HWND s) {
        // Without a licence, three Nexts lead from the welcome page through the models and the
        // method page to the summary.
        for (int i = 0; i < 3; ++i) {
            Settle(s);
            ASSERT_TRUE(PressNext(s));
        }
        Settle(s);
        ASSERT_EQ(PageShown(s), setup::kCheckSummary);
        SavePng(ComposeWindow(s), ::testing::TempDir() + "install_summary.png");
        const Picture summary = WindowPixels(GetDlgItem(CurrentPage(s), setup::kCheckSummary));
        int text = 0, face = 0;
        for (int y = 0; y < summary.height; ++y)
            for (int x = 0; x < summary.width; ++x) {
                // Only exact matches with the system colours count, so anti-aliased edge pixels
                // are counted under neither colour.
                text += summary.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
                face += summary.At(x, y) == GetSysColor(COLOR_3DFACE);
            }
        EXPECT_GT(text, 100) << "the summary's lines";
        // More than half the control must be the 3D face colour rather than a window background.
        EXPECT_GT(face, summary.width * summary.height / 2) << "on the dialog's face";
        EXPECT_TRUE(PressFinish(s));
    });
}

TEST_F(InstallPages, TheLicenceComesFirstAndIsNeverReturnedTo) {
    Describe(Licensed());
    auto [result, model] = Run([&](HWND s) {
        Settle(s);
        HWND page = CurrentPage(s);
        ASSERT_EQ(PageShown(s), setup::kLicenseText);
        EXPECT_EQ(ItemText(page, setup::kLicenseText), u"Terms of use\r\nof the driver.");
        EXPECT_EQ(IsDlgButtonChecked(page, setup::kLicenseDisagree), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(page, setup::kLicenseAgree), BST_UNCHECKED);
        // A click of 0 means the next check is made without clicking, and next is whether Next
        // should be offered afterwards. Disagree starts checked, so the sequence expects off, on,
        // off, on.
        struct Step {
            int click;
            bool next;
        };
        for (Step step : {Step{0, false}, Step{setup::kLicenseAgree, true},
                          Step{setup::kLicenseDisagree, false}, Step{setup::kLicenseAgree, true}}) {
            if (step.click) Click(page, step.click);
            Settle(s);
            EXPECT_EQ(Offered(s, ID_WIZNEXT), step.next) << step.click;
            // Back is never offered on the licence page, whatever the choice.
            EXPECT_FALSE(Offered(s, ID_WIZBACK));
        }
        ASSERT_TRUE(PressNext(s));
        Settle(s);
        EXPECT_EQ(PageShown(s), setup::kGuideNotice);
        // The welcome page after the licence offers no Back either, so the licence cannot be
        // reached again.
        EXPECT_FALSE(Offered(s, ID_WIZBACK));
        EXPECT_TRUE(PressCancel(s));
    });
    EXPECT_EQ(result, IDCANCEL);
    // Cancel came before any model was chosen, so the index stays -1.
    EXPECT_EQ(model, -1);
    EXPECT_TRUE(TakeShownMessages().empty());  // Cancel asks nothing
}

TEST_F(InstallPages, TheSetupCheckStopsTheWizard) {
    struct Case {
        const char* name;
        int32_t lastError;
        const char16_t* text;
    };
    // Each case pairs the last error that the refused check reports with the heading the welcome
    // page shows for it.
    const Case cases[] = {
        {"not an administrator", 5,
         u"Do not lonin with Administrator privileges. Be sure to log on with "
         u"Administrator "
         u"privileges.\nStop installing."},
        {"the spooler is stopped", 1722,
         u"Stopping the print spooler service.\nReboot your computer or start "
         u"the print spooler "
         u"service from the control panel."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Describe(kInstallDescription);
        kvpssup::Answer refused;
        refused.result = 0;
        refused.lastError = c.lastError;
        // Call ordinal 3, the welcome page's setup check, is answered with failure and the case's
        // last error.
        kvpssup::SetAnswers({{3, refused}});
        auto [result, model] = Run([&](HWND s) {
            Settle(s);
            HWND page = CurrentPage(s);
            EXPECT_EQ(ItemText(page, setup::kGuideHeading), c.text);
            EXPECT_EQ(ItemText(page, setup::kGuideFooter), u"");
            EXPECT_EQ(ItemText(page, setup::kGuideNotice), u"");  // never set
            EXPECT_FALSE(Offered(s, ID_WIZNEXT));
            EXPECT_FALSE(Offered(s, ID_WIZBACK));
            EXPECT_TRUE(PressCancel(s));
        });
        // Answers are reset before the assertions, so a failed check cannot leave the refusal in
        // place for later cases or tests.
        kvpssup::SetAnswers({});
        EXPECT_EQ(result, IDCANCEL);
        // After the refused check, the only further call is ordinal 2.
        EXPECT_EQ(TakeOrdinals(), (std::vector<int32_t>{3, 2}));
    }
}

TEST_F(InstallPages, NoPrinterEntryEndsTheWizard) {
    // This description has an [Information] section but no [PrinterDriver] section.
    Describe("[Information]\nVersion=1.30\nProducts=Brelk XV20P\n");
    auto [result, model] = Run([&](HWND s) {
        Settle(s);
        EXPECT_TRUE(PressNext(s));
    });
    EXPECT_EQ(result, IDCANCEL);
    auto shown = TakeShownMessages();
    // A beep comes first, then an error box with the installer title as its caption.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].road, MessageRoad::kBeep);
    EXPECT_EQ(shown[0].style, 0xFFFFFFFFu);
    EXPECT_EQ(shown[1].text, u"Do not found printer entry.");
    EXPECT_EQ(shown[1].caption, kInstallTitle);
    EXPECT_EQ(shown[1].style, UINT(MB_ICONERROR | MB_SETFOREGROUND));
}

TEST_F(InstallPages, TheMethodPagePreparesOnlyForANewModel) {
    Describe(kInstallDescription);
    // Each preparation asks the OS code once; the welcome page asks whether setup
    // may proceed.
    std::vector<std::vector<int32_t>> seen;
    auto [result, model] = Run([&](HWND s) {
        Settle(s);
        auto forward = [&](int choice) {
            if (choice >= 0) Choose(CurrentPage(s), setup::kModelList, choice);
            EXPECT_TRUE(PressNext(s));
            Settle(s);
            seen.push_back(TakeOrdinals());
        };
        auto back = [&] {
            EXPECT_TRUE(PressBack(s));
            Settle(s);
        };
        TakeOrdinals();
        forward(-1);  // to the models
        forward(0);   // to the method: prepared for model 0
        back();
        forward(0);  // the same model: not prepared again
        back();
        forward(1);  // another model
        // The second preparation switched the parsed description to the second model.
        EXPECT_EQ(std::u16string(description_.driver.modelName), u"Brelk XV20P Dual");
        forward(-1);  // to the summary
        back();
        back();
        // Three Backs lead from the summary through the method page and the model list to the
        // welcome page. Showing that page again calls ordinal 3 once more.
        back();  // the welcome page checks again
        EXPECT_EQ(PageShown(s), setup::kGuideNotice);
        EXPECT_EQ(TakeOrdinals(), (std::vector<int32_t>{3}));
        EXPECT_TRUE(PressCancel(s));
    });
    EXPECT_EQ(result, IDCANCEL);
    // Only the two moves onto the method page with a newly chosen model called ordinal 1. The
    // moves to the models, onto the method page again with model 0, and to the summary made no
    // calls.
    EXPECT_EQ(seen, (std::vector<std::vector<int32_t>>{{}, {1}, {}, {1}, {}}));
}

}  // namespace
}  // namespace setup_test
