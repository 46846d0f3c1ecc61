// Device contexts: borrowed ones (a draw request's, a window's while it paints) and the memory
// contexts an object makes and deletes.
#include <afxwin.h>

#include <utility>

#include "temporaries.h"

// DeleteDC deletes the handle only when this object made it. A borrowed DC (attached, or a
// FromHandle wrapper) is just dropped.
CDC::~CDC() {
    DeleteDC();
}

// The same handle gives the same wrapper on this thread until CWnd::DeleteTempMap clears the
// thread's temporaries. Pointers kept past that point dangle.
CDC* CDC::FromHandle(HDC dc) {
    return dc ? mfc::Temporaries<HDC, CDC>::OfThread().Of(dc) : nullptr;
}

// An attached DC is borrowed (owned_ false), so the destructor and DeleteDC leave it to whoever
// handed it over.
BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) return FALSE;
    m_hDC = dc;
    owned_ = false;
    return TRUE;
}

// Clears owned_ along with the handle, so a later DeleteDC on this object finds nothing to delete.
HDC CDC::Detach() {
    owned_ = false;
    return std::exchange(m_hDC, nullptr);
}

// A null source gives a memory DC compatible with the screen. The object owns the DC only if
// creation succeeded.
BOOL CDC::CreateCompatibleDC(CDC* other) {
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(other ? other->GetSafeHdc() : nullptr);
    owned_ = m_hDC != nullptr;
    return owned_;
}

BOOL CDC::DeleteDC() {
    // owned_ is read before Detach, which clears it.
    bool owned = owned_;
    HDC dc = Detach();
    return owned && dc ? ::DeleteDC(dc) : FALSE;
}

CFont* CDC::SelectObject(CFont* font) {
    HGDIOBJ old = SelectObject(font ? font->GetSafeHandle() : nullptr);
    return CFont::FromHandle(static_cast<HFONT>(old));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    HGDIOBJ old = SelectObject(bitmap ? bitmap->GetSafeHandle() : nullptr);
    // The old bitmap is wrapped in the thread's HGDIOBJ-keyed bitmap temporaries, so it lives
    // until DeleteTempMap.
    return old ? mfc::Temporaries<HGDIOBJ, CBitmap>::OfThread().Of(old) : nullptr;
}

// A null object is not selected and null is returned, so selecting "nothing" leaves the DC's
// current object in place.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    return object ? ::SelectObject(m_hDC, object) : nullptr;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOutW(m_hDC, x, y, text, text.GetLength());
}

CSize CDC::GetTextExtent(const CString& text) const {
    SIZE size{};
    GetTextExtentPoint32W(m_hDC, text, text.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return ::SetTextColor(m_hDC, color);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sWidth,
                     int sHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->GetSafeHdc() : nullptr, sx, sy,
                        sWidth, sHeight, rop);
}

// window_ is set in the initializer list, before BeginPaint fills m_ps. The paint DC is attached
// as borrowed.
CPaintDC::CPaintDC(CWnd* window) : window_(window ? window->GetSafeHwnd() : nullptr) {
    Attach(BeginPaint(window_, &m_ps));
}

CPaintDC::~CPaintDC() {
    // Detaching first keeps CDC's destructor from calling DeleteDC on the paint DC. EndPaint is
    // what releases it.
    Detach();
    EndPaint(window_, &m_ps);
}

CClientDC::CClientDC(CWnd* window) : window_(window ? window->GetSafeHwnd() : nullptr) {
    Attach(GetDC(window_));
}

CClientDC::~CClientDC() {
    if (HDC dc = Detach()) ReleaseDC(window_, dc);
}
