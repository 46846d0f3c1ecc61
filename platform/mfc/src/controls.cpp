// The control classes: each member sends the control's own message.
#include <afxwin.h>

// Returns BM_GETCHECK's answer as it stands: for the platform's buttons that is BST_UNCHECKED (0),
// BST_CHECKED (1) or BST_INDETERMINATE (2).
int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CEdit::SetLimitText(UINT limit) {
    SendMessage(EM_LIMITTEXT, limit);
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

// Passing -1 clears the selection. LB_SETCURSEL then answers LB_ERR (-1) even though nothing
// failed, so callers can't read -1 as an error here.
int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::AddString(LPCWSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::InsertString(int index, LPCWSTR text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

// Asks for the length first so that GetBuffer makes room for exactly that many characters before
// LB_GETTEXT writes into it. For an item "abc": n = 3, got = 3, text = "abc". A bad index gives
// LB_ERR (-1): the text is emptied and -1 returned.
int CListBox::GetText(int index, CString& text) const {
    int n = GetTextLen(index);
    if (n < 0) {
        text.Empty();
        return n;
    }
    int got = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(text.GetBuffer(n))));
    // A negative count is clamped to 0 so that an error leaves the text empty. ReleaseBuffer would
    // treat -1 as a request to measure the text.
    text.ReleaseBuffer(got < 0 ? 0 : got);
    return got;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

// LB_FINDSTRING starts after item startAfter, wraps round to the top, and matches prefixes without
// regard to case. Passing -1 searches from the first item.
int CListBox::FindString(int startAfter, LPCWSTR prefix) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter),
                                        reinterpret_cast<LPARAM>(prefix)));
}
