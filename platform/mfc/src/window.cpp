// Window objects: the map from handles to the objects attached to them (one for the module,
// shared by its threads), the temporary wrappers of each thread, message-map dispatch and the
// members that forward to the platform's window calls.
#include <afxwin.h>

#include <map>
#include <mutex>
#include <utility>

#include "temporaries.h"

namespace {

// One mutex guards the map of attached windows, since every thread of the module shares it.
std::mutex attachedMutex;
std::map<HWND, CWnd*>& Attached() {
    static std::map<HWND, CWnd*> attached;
    return attached;
}

// WM_COMMAND takes its code and id from wParam, WM_NOTIFY from the NMHDR, and any other message
// matches on its number alone. An entry for ids 100 to 105 with code BN_CLICKED matches WM_COMMAND
// with id 103 and code BN_CLICKED.
bool Matches(const AFX_MSGMAP_ENTRY& e, UINT message, WPARAM wParam, LPARAM lParam) {
    if (e.nMessage != message) return false;
    UINT code = 0, id = 0;
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header) return false;
        code = header->code;
        id = static_cast<UINT>(header->idFrom);
    } else {
        return true;
    }
    return e.nCode == code && id >= e.nID && id <= e.nLastID;
}

// A wrapper that borrows a window no object is attached to: it is not in the map of attached
// windows, so FromHandle keeps finding the object that attaches later.
class TemporaryWindow : public CWnd {
  public:
    // Sets the handle without adding a map entry.
    BOOL Attach(HWND window) {
        m_hWnd = window;
        return TRUE;
    }
    // Clears the handle without touching the map or super_.
    HWND Detach() { return m_hWnd.exchange(nullptr); }
};

}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    // Walks this class's entries, then each base map in turn. The first match wins, so a derived
    // class's entry hides a base entry for the same message. An entry with null pfn ends a table.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
            if (Matches(*e, message, wParam, lParam)) return e;
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY none[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, none};
    return &map;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Puts the original procedure back while the window still exists. Otherwise later messages
    // would reach AfxWndProc, find no object and fall to DefWindowProc instead of the control's
    // own procedure.
    if (super_ && IsWindow(m_hWnd))
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super_));
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    std::lock_guard lock(attachedMutex);
    auto found = Attached().find(window);
    return found == Attached().end() ? nullptr : found->second;
}

// An attached object is preferred. Otherwise the thread's temporary wrapper is returned, which is
// deleted at DeleteTempMap.
CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    if (CWnd* attached = FromHandlePermanent(window)) return attached;
    return mfc::Temporaries<HWND, TemporaryWindow>::OfThread().Of(window);
}

// The wrappers only detach, so no window is destroyed and no GDI object or DC is deleted.
void CWnd::DeleteTempMap() {
    mfc::Temporaries<HWND, TemporaryWindow>::OfThread().Clear();
    mfc::Temporaries<HGDIOBJ, CFont>::OfThread().Clear();
    mfc::Temporaries<HGDIOBJ, CBitmap>::OfThread().Clear();
    mfc::Temporaries<HDC, CDC>::OfThread().Clear();
}

BOOL CWnd::Attach(HWND window) {
    if (!window || m_hWnd) return FALSE;
    std::lock_guard lock(attachedMutex);
    // Fails when another object is already attached to the window.
    if (!Attached().emplace(window, this).second) return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (!window) return nullptr;
    {
        std::lock_guard lock(attachedMutex);
        auto found = Attached().find(window);
        // The entry is removed only when it points to this object. A temporary wrapper, which
        // shares the handle but has no entry, cannot remove another object's entry.
        if (found != Attached().end() && found->second == this) Attached().erase(found);
    }
    m_hWnd = nullptr;
    super_ = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // super_ keeps the replaced procedure, so WindowProc and Default can pass messages on to it.
    if (!Attach(window)) return FALSE;
    super_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    return TRUE;
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandlePermanent(window);
    // Windows with no attached object get DefWindowProc.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = self->WindowProc(message, wParam, lParam);
    // WM_NCDESTROY is a window's last message. Detaching after it frees the handle's map entry
    // before the handle can be reused.
    if (message == WM_NCDESTROY) self->Detach();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    return super_ ? CallWindowProcW(super_, m_hWnd, message, wParam, lParam)
                  : DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, wParam, lParam);
    if (!entry) return FALSE;
    // Default reaches the message being handled through this record. Saving and restoring current_
    // keeps a message sent while a handler runs from overwriting the outer record.
    Current here{message, wParam, lParam, false, 0};
    Current* outer = current_;
    current_ = &here;
    LRESULT answer = entry->pfn(*this, wParam, lParam);
    current_ = outer;
    if (!here.passedOn) {
        *result = answer;
        return TRUE;
    }
    // The handler let the window's own procedure run (a dialog's: the dialog manager's).
    *result = here.result;
    // With no super_, Default ran nothing, so the message is reported unhandled. WindowProc then
    // calls DefWindowProc, and for a dialog Answer returns FALSE so the dialog manager does its
    // own processing.
    return super_ != nullptr;
}

LRESULT CWnd::Default() {
    // Called outside a handler, or a second time in the same one, this returns 0 and calls
    // nothing.
    if (!current_ || current_->passedOn) return 0;
    current_->passedOn = true;
    if (super_)
        current_->result =
            CallWindowProcW(super_, m_hWnd, current_->message, current_->wParam, current_->lParam);
    return current_->result;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    // FALSE loads the members into the controls and TRUE saves them back. The result is FALSE if
    // any step failed to find its control.
    return !exchange.m_bFailed;
}

void CWnd::SetWindowText(LPCWSTR text) {
    SetWindowTextW(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const {
    int n = GetWindowTextLength();
    // The buffer is sized to the reported length, and n + 1 leaves room for the terminator
    // GetWindowTextW writes.
    GetWindowTextW(m_hWnd, text.GetBuffer(n), n + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return GetWindowTextLengthW(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const {
    // The result may be a temporary wrapper, valid only until DeleteTempMap on this thread.
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    HFONT handle = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
    // WM_SETFONT does not take the font over, so the CFont must outlive its use by the control.
    SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(handle), redraw);
}

CFont* CWnd::GetFont() const {
    // Null when the control draws with the system font.
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(m_hWnd, nullptr, erase);
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(m_hWnd, text, caption, type);
}

BOOL CWnd::DestroyWindow() {
    // With no handle the platform is not called and FALSE is returned.
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}
