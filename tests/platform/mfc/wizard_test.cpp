/*
 * Drives a two-page wizard, a NamePage followed by a ListPage, through scripted cases. For each
 * case it compares the pages' shared journal, DoModal's result and the exchanged members. Play
 * builds fresh pages and a fresh sheet for every case, installs the script with ExpectModal and
 * then runs DoModal. Two further tests cover a page that ends its sheet while it is being created,
 * and a sheet with no pages.
 */
#include <winplat/control/scripted_user.h>

#include <functional>

#include "wizard_pages.h"

namespace mfc_test {
namespace {

using namespace winplat::control;

// A case: the name the page starts with, how Cancel is answered, what the user does, and what
// the pages saw, DoModal answered and the members hold at the end.
struct Case {
    const char* name;
    const char16_t* startName;
    // Handed to ListPage, which uses one answer per Cancel and allows the cancel once they run
    // out.
    std::deque<BOOL> cancelAnswers;
    std::function<void(HWND)> act;
    std::vector<std::string> seen;
    INT_PTR result;
    const char16_t* endName;
    int endChoice;
};

class Wizard : public MfcTest {
  protected:
    void Play(const Case& c) {
        std::vector<std::string> journal;
        NamePage first(journal);
        ListPage second(journal);
        // Set before DoModal, so the exchange at init puts it into the edit.
        first.name = c.startName;
        second.cancelAnswers = c.cancelAnswers;
        CPropertySheet sheet(u"Wizard");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.SetWizardMode();
        // Before DoModal the sheet has no window, and the first page is the active one.
        EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ExpectModal(ModalKind::kWizard, u"Wizard", [&](HWND s) {
            EXPECT_EQ(CWnd::FromHandle(s), &sheet);
            c.act(s);
        });
        EXPECT_EQ(sheet.DoModal(), c.result) << c.name;
        EXPECT_EQ(journal, c.seen) << c.name;
        EXPECT_EQ(std::u16string(first.name.View()), c.endName) << c.name;
        EXPECT_EQ(second.choice, c.endChoice) << c.name;
        // After DoModal both the sheet's handle and the list box bound to the second page are
        // gone.
        EXPECT_EQ(sheet.GetSafeHwnd(), nullptr) << c.name;
        EXPECT_EQ(second.list.GetSafeHwnd(), nullptr) << c.name;
    }
};

TEST_F(Wizard, ScriptedUserWalksThePages) {
    const Case cases[] = {
        {"next then finish",
         u"",
         {},
         [](HWND s) {
             // On the first of two pages, ButtonsByPlace offers Next but not Back.
             EXPECT_TRUE(Offered(s, ID_WIZNEXT));
             EXPECT_FALSE(Offered(s, ID_WIZBACK));
             Type(CurrentPage(s), kEdit, u"Anna");
             Click(CurrentPage(s), kCheck);
             EXPECT_TRUE(PressNext(s));
             EXPECT_TRUE(Offered(s, ID_WIZBACK));
             EXPECT_TRUE(Offered(s, ID_WIZFINISH));
             EXPECT_FALSE(Offered(s, ID_WIZNEXT));
             // Selects item 2. Finish runs UpdateData, which copies it into choice.
             Choose(CurrentPage(s), kList, 2);
             EXPECT_TRUE(PressFinish(s));
         },
         {"name init", "name active 0", "name next", "name leave", "list init 3", "list active 1",
          "list finish"},
         ID_WIZFINISH,
         u"Anna",
         2},
        {"an empty name keeps the page; back and forth keeps the data",
         u"",
         {},
         [](HWND s) {
             // The name is empty, so OnWizardNext returns -1 and the page stays, logging "name
             // next refused".
             EXPECT_TRUE(PressNext(s));
             Type(CurrentPage(s), kEdit, u"Bo");
             EXPECT_TRUE(PressNext(s));
             Choose(CurrentPage(s), kList, 1);
             // Going back keeps the typed name. On the second Next the list page is only activated
             // again; "list init 3" appears once.
             EXPECT_TRUE(PressBack(s));
             WCHAR shown[16] = {};
             GetDlgItemTextW(CurrentPage(s), kEdit, shown, 16);
             EXPECT_EQ(std::u16string(shown), u"Bo");
             EXPECT_TRUE(PressNext(s));
             // The list selection survived leaving the page and coming back.
             EXPECT_EQ(SendDlgItemMessageW(CurrentPage(s), kList, LB_GETCURSEL, 0, 0), 1);
             EXPECT_TRUE(PressFinish(s));
         },
         {"name init", "name active 0", "name next refused", "name next", "name leave",
          "list init 3", "list active 1", "list back", "name active 0", "name next", "name leave",
          "list active 1", "list finish"},
         ID_WIZFINISH,
         u"Bo",
         1},
        {"cancel is asked and refused, then allowed",
         u"Cy",
         {FALSE},
         [](HWND s) {
             EXPECT_TRUE(PressNext(s));
             // The single FALSE answer refuses this cancel and the sheet stays up.
             EXPECT_TRUE(PressCancel(s));
             EXPECT_TRUE(Offered(s, ID_WIZFINISH));  // still up
             // No answers are left, so OnQueryCancel allows it. Cancel does not exchange, so
             // choice stays 0.
             EXPECT_TRUE(PressCancel(s));
         },
         {"name init", "name active 0", "name next", "name leave", "list init 3", "list active 1",
          "list cancel refused", "list cancel"},
         IDCANCEL,
         u"Cy",
         0},
        {"cancel on the first page",
         u"Di",
         {},
         [](HWND s) { EXPECT_TRUE(PressCancel(s)); },
         {"name init", "name active 0"},
         IDCANCEL,
         u"Di",
         0},
    };
    // In the last case, Cancel on the first page logs nothing more, because NamePage has no
    // OnQueryCancel and the list page was never created.
    for (const auto& c : cases) Play(c);
}

// A page that ends its sheet while it is made, as a page with nothing to show does.
class EndingPage : public CPropertyPage {
  public:
    EndingPage() : CPropertyPage(kListPage) {}
    int activations = 0;

  protected:
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        // The sheet is ended from inside the page's creation, during the Next that the script
        // presses.
        static_cast<CPropertySheet*>(GetParent())->EndDialog(IDCANCEL);
        return TRUE;
    }
    BOOL OnSetActive() override {
        ++activations;
        return CPropertyPage::OnSetActive();
    }
};

TEST_F(Wizard, APageEndsTheSheetWhileItIsMade) {
    std::vector<std::string> journal;
    NamePage first(journal);
    EndingPage second;
    CPropertySheet sheet(u"Wizard");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetWizardMode();
    ExpectModal(ModalKind::kWizard, u"Wizard", [&](HWND s) {
        Type(CurrentPage(s), kEdit, u"Ed");
        EXPECT_TRUE(PressNext(s));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The page may be activated once or not at all before the sheet closes.
    EXPECT_LE(second.activations, 1);
}

TEST_F(Wizard, ASheetWithoutPagesDoesNotRun) {
    CPropertySheet sheet(u"Empty");
    // A sheet with no pages returns -1, and no script is set because no modal loop runs.
    EXPECT_EQ(sheet.DoModal(), -1);
}

}  // namespace
}  // namespace mfc_test
