/*
 * Exercises the class library's message maps and dialog data exchange on modal dialogs driven by a
 * scripted user. DerivedDialog's map is searched before BaseDialog's, so a derived entry for the
 * same control wins, and messages with no entry fall through to the base map or to default
 * handling. The data tests show that DDX fills the controls at init and copies back only on OK. A
 * last test contrasts CWnd::FromHandle's temporary wrappers with permanent Attach. Each
 * ExpectModal script is set up before the DoModal whose loop runs it.
 */
#include <winplat/control/scripted_user.h>

#include <string>
#include <vector>

#include "mfc_fixture.h"

namespace mfc_test {
namespace {

using namespace winplat::control;

constexpr UINT kAsk = WM_APP + 1;    // handled by the base dialog
constexpr UINT kRelay = WM_APP + 2;  // handled by the derived one
constexpr UINT kNotice = 77;         // a WM_NOTIFY code from kSecondButton

// A dialog whose map handles a button, a message of its own and a draw request, with its
// name and check box exchanged.
class BaseDialog : public CDialog {
  public:
    BaseDialog() : CDialog(kDialogId) {}

    // Handler calls in the order they happened; the tests compare the whole list.
    std::vector<std::string> seen;
    CString name = u"initial";
    int checked = 1;
    CButton first;

  protected:
    // One routine serves both directions: at init it copies members into the controls, and on OK
    // it copies the controls back into the members.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, kFirstButton, first);
        DDX_Text(exchange, kEdit, name);
        DDX_Check(exchange, kCheck, checked);
    }
    BOOL OnInitDialog() override {
        // The base call does the exchange that fills the controls and binds first, so it runs
        // before anything is logged.
        CDialog::OnInitDialog();
        seen.push_back("init");
        return TRUE;
    }
    void OnFirst() { seen.push_back("first"); }
    LRESULT OnAsk(WPARAM wParam, LPARAM lParam) {
        seen.push_back("ask");
        // The handler's return value becomes SendMessageW's result, so kAsk with 2 and 3 gives 5.
        return static_cast<LRESULT>(wParam + lParam);
    }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
        seen.push_back("draw " + std::to_string(id));
        CDialog::OnDrawItem(id, item);  // the dialog's own handling: not handled here
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseDialog, CDialog)
ON_BN_CLICKED(kFirstButton, OnFirst)
ON_MESSAGE(kAsk, OnAsk)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// Adds entries of its own and takes over the first button; the rest is the base's.
class DerivedDialog : public BaseDialog {
  protected:
    // Shadows BaseDialog::OnFirst for kFirstButton. The derived map is searched first, so "first"
    // is never logged for this dialog.
    void OnFirstAgain() { seen.push_back("derived first"); }
    void OnSecond() { seen.push_back("second"); }
    LRESULT OnRelay(WPARAM, LPARAM) {
        seen.push_back("relay");
        return 7;
    }
    // idFrom is the sender's id, 13 for kSecondButton, and the value put in *result (99) is what
    // SendMessageW returns.
    void OnNotice(NMHDR* header, LRESULT* result) {
        seen.push_back("notice " + std::to_string(header->idFrom));
        *result = 99;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedDialog, BaseDialog)
ON_BN_CLICKED(kFirstButton, OnFirstAgain)
ON_BN_CLICKED(kSecondButton, OnSecond)
ON_MESSAGE(kRelay, OnRelay)
ON_NOTIFY(kNotice, kSecondButton, OnNotice)
END_MESSAGE_MAP()

using MessageMaps = MfcTest;

TEST_F(MessageMaps, RouteToTheMostDerivedEntryThenTheBases) {
    DerivedDialog dialog;
    ExpectModal(ModalKind::kDialog, u"#301", [&](HWND d) {
        Click(d, kFirstButton);
        Click(d, kSecondButton);
        EXPECT_EQ(SendMessageW(d, kAsk, 2, 3), 5);
        EXPECT_EQ(SendMessageW(d, kRelay, 0, 0), 7);
        NMHDR header{GetDlgItem(d, kSecondButton), kSecondButton, kNotice};
        EXPECT_EQ(SendMessageW(d, WM_NOTIFY, kSecondButton, reinterpret_cast<LPARAM>(&header)), 99);
        NMHDR other{GetDlgItem(d, kFirstButton), kFirstButton, kNotice};  // no entry
        // The same code from another control matches no ON_NOTIFY entry, so the default result of
        // 0 comes back.
        EXPECT_EQ(SendMessageW(d, WM_NOTIFY, kFirstButton, reinterpret_cast<LPARAM>(&other)), 0);
        DRAWITEMSTRUCT draw{};
        draw.CtlID = kFirstButton;
        // Passed on to the dialog manager, which does not handle it.
        EXPECT_EQ(SendMessageW(d, WM_DRAWITEM, kFirstButton, reinterpret_cast<LPARAM>(&draw)), 0);
        // Escape ends the modal loop with IDCANCEL.
        PressEscape(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"init", "derived first", "second", "ask",
                                                     "relay", "notice 13", "draw 12"}));
    // After DoModal returns, the dialog and its bound button no longer have a window handle.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.first.GetSafeHwnd(), nullptr);  // the bound control went with the dialog
}

TEST_F(MessageMaps, ExchangeDataInOnInitAndBackOnOk) {
    struct Case {
        const char* name;
        std::u16string typed;
        bool clickCheck;
        bool ok;
        INT_PTR result;
        std::u16string name_after;
        int checked_after;
    } cases[] = {
        {"typed and unchecked", u"Brand new", true, true, IDOK, u"Brand new", 0},
        {"left as it was", u"", false, true, IDOK, u"initial", 1},
        {"cancelled", u"Dropped", true, false, IDCANCEL, u"initial", 1},
    };
    for (const auto& c : cases) {
        BaseDialog dialog;
        ExpectModal(ModalKind::kDialog, u"#301", [&](HWND d) {
            WCHAR shown[32] = {};
            GetDlgItemTextW(d, kEdit, shown, 32);
            EXPECT_EQ(std::u16string(shown), u"initial") << c.name;
            // checked starts at 1, and the exchange shows it as a checked box.
            EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_CHECKED) << c.name;
            EXPECT_EQ(dialog.first.GetSafeHwnd(), GetDlgItem(d, kFirstButton));
            // The dialog's handle maps back to the dialog object itself, not to a temporary
            // wrapper.
            EXPECT_EQ(CWnd::FromHandle(d), &dialog);
            if (!c.typed.empty()) Type(d, kEdit, c.typed);
            // An auto check box toggles on a click, so checked goes from 1 to 0 on OK. In the
            // cancelled case the members keep their initial values because nothing is copied back.
            if (c.clickCheck) Click(d, kCheck);
            Click(d, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(std::u16string(dialog.name.View()), c.name_after) << c.name;
        EXPECT_EQ(dialog.checked, c.checked_after) << c.name;
    }
}

TEST_F(MessageMaps, WrapHandlesTemporarilyOrPermanently) {
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    HWND window = CreateWindowExW(0, u"Static", u"title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The window was not made by a CWnd, so FromHandle returns a temporary wrapper that is
    // registered only in the temporary map.
    CWnd* temporary = CWnd::FromHandle(window);
    EXPECT_EQ(CWnd::FromHandle(window), temporary);  // the same wrapper until deleted
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    CString text;
    temporary->GetWindowText(text);
    EXPECT_EQ(std::u16string(text.View()), u"title");
    temporary->SetWindowText(u"renamed");
    EXPECT_EQ(temporary->GetWindowTextLength(), 7);
    // Discards the temporary wrappers; the pointer in temporary must not be used after this line.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(window));  // a temporary never destroys its window

    {
        CWnd owner;
        EXPECT_TRUE(owner.Attach(window));
        CWnd second;
        EXPECT_FALSE(second.Attach(window));  // one object a window
        EXPECT_EQ(CWnd::FromHandle(window), &owner);
        // Detach returns the handle and removes the mapping, so the same object can attach it
        // again.
        EXPECT_EQ(owner.Detach(), window);
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
        EXPECT_TRUE(owner.Attach(window));
    }  // the object goes, the window stays, and nothing points at the object
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    // The test destroys the window itself, because TearDown expects no live windows.
    DestroyWindow(window);
}

}  // namespace
}  // namespace mfc_test
