// Two wizard pages for the tests: a name page (an edit and a check box, exchanged with
// members; Next refuses an empty name) and a list page (a list box bound to a CListBox and its
// choice exchanged; Cancel asks). Both set the wizard's buttons from their place in the sheet
// and log what they are told into a shared journal.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "mfc_fixture.h"

namespace mfc_test {

// Back unless first, Finish when last, else Next: from the page's place in its sheet.
inline void ButtonsByPlace(CPropertyPage& page) {
    auto* sheet = static_cast<CPropertySheet*>(page.GetParent());
    int place = sheet->GetActiveIndex() + 1;
    DWORD flags = place > 1 ? PSWIZB_BACK : 0;
    flags |= place == sheet->GetPageCount() ? PSWIZB_FINISH : PSWIZB_NEXT;
    sheet->SetWizardButtons(flags);
}

class NamePage : public CPropertyPage {
  public:
    explicit NamePage(std::vector<std::string>& journal)
        : CPropertyPage(kNamePage), journal_(journal) {}

    CString name;
    int checked = 0;

  protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Text(exchange, kEdit, name);
        DDX_Check(exchange, kCheck, checked);
    }
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();
        journal_.push_back("name init");
        return TRUE;
    }
    BOOL OnSetActive() override {
        journal_.push_back(
            "name active " +
            std::to_string(static_cast<CPropertySheet*>(GetParent())->GetActiveIndex()));
        ButtonsByPlace(*this);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        journal_.push_back("name leave");
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override {
        CString typed;
        GetDlgItem(kEdit)->GetWindowText(typed);
        journal_.push_back(typed.IsEmpty() ? "name next refused" : "name next");
        return typed.IsEmpty() ? -1 : 0;
    }

  private:
    std::vector<std::string>& journal_;
};

class ListPage : public CPropertyPage {
  public:
    explicit ListPage(std::vector<std::string>& journal)
        : CPropertyPage(kListPage), journal_(journal) {}

    CListBox list;
    int choice = 0;
    std::deque<BOOL> cancelAnswers;  // each used once; then TRUE

  protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, kList, list);
        DDX_LBIndex(exchange, kList, choice);
    }
    BOOL OnInitDialog() override {
        CPropertyPage::OnInitDialog();  // binds the list
        for (LPCWSTR item : {u"Q417", u"Q418", u"Q419"}) list.AddString(item);
        list.SetCurSel(choice);
        journal_.push_back("list init " + std::to_string(list.GetCount()));
        return TRUE;
    }
    BOOL OnSetActive() override {
        journal_.push_back(
            "list active " +
            std::to_string(static_cast<CPropertySheet*>(GetParent())->GetActiveIndex()));
        ButtonsByPlace(*this);
        return CPropertyPage::OnSetActive();
    }
    LRESULT OnWizardBack() override {
        journal_.push_back("list back");
        return 0;
    }
    BOOL OnQueryCancel() override {
        BOOL answer = TRUE;
        if (!cancelAnswers.empty()) {
            answer = cancelAnswers.front();
            cancelAnswers.pop_front();
        }
        journal_.push_back(answer ? "list cancel" : "list cancel refused");
        return answer;
    }
    BOOL OnWizardFinish() override {
        journal_.push_back("list finish");
        return UpdateData(TRUE);
    }

  private:
    std::vector<std::string>& journal_;
};

}  // namespace mfc_test
