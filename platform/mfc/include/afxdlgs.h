// Property sheets and their pages, wizards among them, over the platform's PropertySheetW: a
// page is a dialog whose notifications from the sheet become virtual members; the sheet is a
// window object attached to the platform's sheet frame as soon as it exists, so its message
// map sees the frame's messages and pages reach it through GetParent.
#pragma once

#include <commctrl.h>

#include <optional>
#include <vector>

#include "afxwin.h"

class CPropertyPage : public CDialog {
  public:
    explicit CPropertyPage(UINT templateId);

    // Entered: TRUE shows the page, FALSE skips it. Left: FALSE keeps it (the data did not
    // validate).
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // Next and Back: 0 moves one page, -1 stays, a template id goes to that page.
    virtual LRESULT OnWizardNext() { return 0; }
    virtual LRESULT OnWizardBack() { return 0; }
    // Finish: TRUE ends the wizard, FALSE keeps it.
    virtual BOOL OnWizardFinish() { return TRUE; }
    // Cancel: TRUE lets the sheet close; then every page made hears OnReset.
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual void OnReset() { OnCancel(); }
    virtual BOOL OnApply();
    // A page ends nothing itself: OK and Cancel are the sheet's.
    void OnOK() override {}
    void OnCancel() override {}

    PROPSHEETPAGEW m_psp{};

  protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  private:
    static INT_PTR CALLBACK AfxPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool activated_ = false;  // entered before: entering again puts the data back
};

class CPropertySheet : public CWnd {
  public:
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    // The page shown, or being entered while its OnSetActive runs; before the sheet is shown,
    // the page it will start with.
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // The buttons a person can press (PSWIZB_*), posted to the sheet.
    void SetWizardButtons(DWORD flags);
    void SetTitle(LPCWSTR title, UINT style = 0);

    // Runs the sheet; a wizard answers ID_WIZFINISH when finished, a sheet IDOK, both IDCANCEL
    // when cancelled, the code given to EndDialog when ended so, -1 when it could not run.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    PROPSHEETHEADERW m_psh{};

  private:
    static int CALLBACK AfxSheetCallback(HWND window, UINT message, LPARAM lParam);
    CString caption_;
    CWnd* parent_;
    std::vector<CPropertyPage*> pages_;
    std::optional<int> ended_;
};
