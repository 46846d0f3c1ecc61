// Edit controls: the text with its limit (typing and pasting stop at it, WM_SETTEXT does not),
// the selection, one level of undo (a run of typing is one step), the number and case styles,
// and the notifications: EN_SETFOCUS, EN_KILLFOCUS, and EN_UPDATE then EN_CHANGE on every change
// of the text. It paints its text in a white field: one line, or, ES_MULTILINE, the lines of its
// text broken at CR LF and, without ES_AUTOHSCROLL, wrapped at words, from its first visible
// line on, which the scroll messages and Page Up and Page Down move.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "control_paint.h"
#include "control_state.h"
#include "system_procedures.h"
#include "text_copy.h"
#include "text_layout.h"

namespace winplat::user {
namespace {

constexpr size_t kDefaultLimit = 0x7FFE;
constexpr size_t kLargestLimit = 0x7FFFFFFE;

struct Edit {
    std::u16string text;
    size_t start = 0;  // the selection; start == end is the caret
    size_t end = 0;
    size_t limit = kDefaultLimit;
    std::u16string undoText;
    size_t undoCaret = 0;
    bool canUndo = false;
    bool typing = false;  // the last change was typing, which the next character extends
    bool modified = false;
    size_t firstLine = 0;  // a multi-line edit's first visible line
};

bool Multiline(HWND edit) {
    return GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE;
}

// Where a multi-line edit's text goes: the client area within its margins.
RECT TextArea(RECT client) {
    return RECT{client.left + 2, client.top + 1, client.right - 2, client.bottom};
}

// A multi-line edit's lines in a DC with its font.
std::vector<TextLine> LinesIn(HDC dc, HWND edit, const Edit& e, RECT area) {
    Wrap wrap =
        (GetWindowLongW(edit, GWL_STYLE) & ES_AUTOHSCROLL) ? Wrap::kNone : Wrap::kWordsAndLetters;
    return BreakLines(dc, e.text, area.right - area.left, wrap);
}

// How many lines a multi-line edit has and how many it shows at once.
struct LineCounts {
    size_t total;
    size_t visible;
};

LineCounts CountLines(HWND edit, const Edit& e) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ControlFont(edit));
    RECT client{};
    GetClientRect(edit, &client);
    RECT area = TextArea(client);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    size_t total = LinesIn(dc, edit, e, area).size();
    SelectObject(dc, old);
    DeleteDC(dc);
    LONG height = std::max<LONG>(1, tm.tmHeight);
    return {total, static_cast<size_t>(std::max<LONG>(1, (area.bottom - area.top) / height))};
}

// Moves a multi-line edit's first visible line by `by` lines, the last line no higher than
// the bottom of the field; true when it moved.
bool ScrollLines(HWND edit, Edit& e, LONG_PTR by) {
    LineCounts n = CountLines(edit, e);
    size_t last = n.total > n.visible ? n.total - n.visible : 0;
    LONG_PTR wanted = static_cast<LONG_PTR>(e.firstLine) + by;
    size_t first =
        static_cast<size_t>(std::clamp<LONG_PTR>(wanted, 0, static_cast<LONG_PTR>(last)));
    if (first == e.firstLine) return false;
    e.firstLine = first;
    InvalidateRect(edit, nullptr, TRUE);
    return true;
}

LONG_PTR ScrollBy(HWND edit, const Edit& e, WPARAM code) {
    LONG_PTR page = static_cast<LONG_PTR>(CountLines(edit, e).visible);
    switch (LOWORD(code)) {
        case SB_LINEUP:
            return -1;
        case SB_LINEDOWN:
            return 1;
        case SB_PAGEUP:
            return -page;
        case SB_PAGEDOWN:
            return page;
        case SB_TOP:
            return -static_cast<LONG_PTR>(e.firstLine);
        case SB_BOTTOM:
            return static_cast<LONG_PTR>(e.text.size());
        default:
            return 0;
    }
}

// A white field (grey when disabled or read-only) with the text on one line.
void Paint(HWND edit, const Edit& e) {
    ControlPaint p(edit);
    if (!p.Dc()) return;
    RECT c = p.Client();
    bool readOnly = GetWindowLongW(edit, GWL_STYLE) & ES_READONLY;
    p.Fill(c, p.Enabled() && !readOnly ? COLOR_WINDOW : COLOR_3DFACE);
    if (p.Enabled()) SetTextColor(p.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    if (!Multiline(edit)) {
        p.Text(e.text, RECT{c.left + 2, c.top, c.right, c.bottom}, ControlPaint::Align::Left);
        return;
    }
    RECT area = TextArea(c);
    TEXTMETRICW tm{};
    GetTextMetricsW(p.Dc(), &tm);
    std::vector<TextLine> lines = LinesIn(p.Dc(), edit, e, area);
    LONG y = area.top;
    for (size_t i = e.firstLine; i < lines.size() && y < area.bottom; ++i, y += tm.tmHeight)
        if (lines[i].length)
            TextOutW(p.Dc(), area.left, y, e.text.c_str() + lines[i].start,
                     static_cast<int>(lines[i].length));
}

void Changed(HWND edit) {
    Notify(edit, EN_UPDATE);
    Notify(edit, EN_CHANGE);
}

// Replaces the selection with `insert`, keeping what undo needs; false when it would pass
// the limit and nothing changed.
bool Replace(HWND edit, Edit& e, std::u16string insert, bool typed, bool cut) {
    size_t lo = std::min(e.start, e.end);
    size_t hi = std::max(e.start, e.end);
    size_t room = e.limit - std::min(e.limit, e.text.size() - (hi - lo));
    if (insert.size() > room) {
        if (!cut) {
            Notify(edit, EN_MAXTEXT);
            return false;
        }
        insert.resize(room);
    }
    if (insert.empty() && lo == hi) return false;
    if (!(typed && e.typing)) {
        e.undoText = e.text;
        e.undoCaret = lo;
        e.canUndo = true;
    }
    e.typing = typed;
    e.text.replace(lo, hi - lo, insert);
    e.start = e.end = lo + insert.size();
    e.modified = true;
    Changed(edit);
    return true;
}

void Type(HWND edit, Edit& e, WCHAR c) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
    if (style & ES_READONLY) return;
    if (c == VK_BACK) {
        if (e.start == e.end && e.start > 0) e.start = e.end - 1;
        Replace(edit, e, u"", true, false);
        return;
    }
    if (c < u' ') return;  // Enter, Tab and Esc belong to the dialog
    if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) return;
    if (style & ES_UPPERCASE) c = static_cast<WCHAR>(std::towupper(c));
    if (style & ES_LOWERCASE) c = static_cast<WCHAR>(std::towlower(c));
    Replace(edit, e, std::u16string(1, c), true, false);
}

void Key(HWND edit, Edit& e, WPARAM key) {
    size_t caret = e.end;
    switch (key) {
        case VK_LEFT:
            caret = e.start != e.end ? std::min(e.start, e.end) : (caret ? caret - 1 : 0);
            break;
        case VK_RIGHT:
            caret =
                e.start != e.end ? std::max(e.start, e.end) : std::min(caret + 1, e.text.size());
            break;
        case VK_HOME:
            caret = 0;
            break;
        case VK_END:
            caret = e.text.size();
            break;
        case VK_PRIOR:
        case VK_NEXT:
            if (Multiline(edit))
                ScrollLines(edit, e, ScrollBy(edit, e, key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP));
            return;
        case VK_DELETE:
            if (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) return;
            if (e.start == e.end) e.end = std::min(e.end + 1, e.text.size());
            Replace(edit, e, u"", false, false);
            return;
        default:
            return;
    }
    e.start = e.end = caret;
    e.typing = false;
}

void Select(Edit& e, LONG_PTR from, LONG_PTR to) {
    size_t size = e.text.size();
    if (from < 0) {  // -1 removes the selection, leaving the caret
        e.start = e.end;
    } else {
        e.start = std::min<size_t>(static_cast<size_t>(from), size);
        e.end = to < 0 ? size : std::min<size_t>(static_cast<size_t>(to), size);
    }
    e.typing = false;
}

void Undo(HWND edit, Edit& e) {
    std::swap(e.text, e.undoText);
    e.start = e.end = std::min(e.undoCaret, e.text.size());
    e.typing = false;
    e.modified = true;
    Changed(edit);
}

}  // namespace

LRESULT CALLBACK EditProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Edit* e = Attach<Edit>(hWnd, msg);
    if (!e) return DefWindowProcW(hWnd, msg, wParam, lParam);
    RedrawOn(hWnd, msg,
             {WM_CHAR, WM_KEYDOWN, EM_REPLACESEL, WM_CLEAR, EM_UNDO, WM_UNDO, EM_SETREADONLY});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *e);
            return 0;
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) e->text = create->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            e->text = lParam && !IS_INTRESOURCE(lParam) ? reinterpret_cast<LPCWSTR>(lParam) : u"";
            e->start = e->end = 0;
            e->firstLine = 0;
            e->canUndo = e->typing = e->modified = false;
            Changed(hWnd);
            return TRUE;
        case WM_GETTEXT:
            return CopyCut<WCHAR>(e->text, reinterpret_cast<LPWSTR>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(e->text.size());
        case WM_CHAR:
            Type(hWnd, *e, static_cast<WCHAR>(wParam));
            return 0;
        case WM_KEYDOWN:
            Key(hWnd, *e, wParam);
            return 0;
        case EM_GETSEL:
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(std::min(e->start, e->end));
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(std::max(e->start, e->end));
            return MAKELONG(std::min(e->start, e->end), std::max(e->start, e->end));
        case WM_VSCROLL:
            if (Multiline(hWnd)) ScrollLines(hWnd, *e, ScrollBy(hWnd, *e, wParam));
            return 0;
        case EM_LINESCROLL:
            return Multiline(hWnd) ? (ScrollLines(hWnd, *e, static_cast<LONG_PTR>(lParam)), TRUE)
                                   : FALSE;
        case EM_GETLINECOUNT:
            return Multiline(hWnd) ? static_cast<LRESULT>(CountLines(hWnd, *e).total) : 1;
        case EM_GETFIRSTVISIBLELINE:
            return static_cast<LRESULT>(e->firstLine);
        case EM_SETSEL:
            Select(*e, static_cast<LONG_PTR>(static_cast<INT>(wParam)),
                   static_cast<LONG_PTR>(static_cast<INT>(lParam)));
            return 0;
        case EM_REPLACESEL:
            if (lParam) Replace(hWnd, *e, reinterpret_cast<LPCWSTR>(lParam), false, true);
            if (!wParam) e->canUndo = false;
            e->typing = false;
            return 0;
        case WM_CLEAR:
            Replace(hWnd, *e, u"", false, false);
            return 0;
        case EM_SETLIMITTEXT:
            e->limit = wParam == 0 ? kLargestLimit : std::min<size_t>(wParam, kLargestLimit);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(e->limit);
        case EM_CANUNDO:
            return e->canUndo;
        case EM_UNDO:
        case WM_UNDO:
            if (!e->canUndo) return FALSE;
            Undo(hWnd, *e);
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            e->canUndo = e->typing = false;
            return 0;
        case EM_GETMODIFY:
            return e->modified;
        case EM_SETMODIFY:
            e->modified = wParam != 0;
            return 0;
        case EM_SETREADONLY: {
            LONG style = GetWindowLongW(hWnd, GWL_STYLE);
            SetWindowLongW(hWnd, GWL_STYLE, wParam ? style | ES_READONLY : style & ~ES_READONLY);
            return TRUE;
        }
        case WM_SETFOCUS:
            e->typing = false;
            Notify(hWnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            e->typing = false;
            Notify(hWnd, EN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
