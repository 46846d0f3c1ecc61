// Drop-down list combo boxes: items with texts and numbers (with CBS_SORT, added in order of
// their texts), one of them selected and shown as
// the box's text. A person's choice with the arrow keys tells the parent CBN_SELCHANGE; the
// program's CB_SETCURSEL does not. Closed, as it always is on this screen, a drop-down window is
// as high as its selection field in its font (the height it was made with is its dropped
// list's), so that it covers nothing below it. It paints the shown item in a white field
// beside its drop-down button; owner-drawn, its parent draws the item with WM_DRAWITEM.
#include <windows.h>

#include <algorithm>

#include "control_paint.h"
#include "control_state.h"
#include "item_list.h"
#include "system_procedures.h"
#include "text_copy.h"

namespace winplat::user {
namespace {

struct ComboBox {
    ItemList items;
    LRESULT current = CB_ERR;
};

std::u16string Shown(const ComboBox& c) {
    if (c.current < 0) return u"";
    std::u16string text(static_cast<size_t>(c.items.TextLength(c.current)) + 1, u'\0');
    text.resize(static_cast<size_t>(c.items.CopyText(c.current, text.data())));
    return text;
}

void Paint(HWND combo, const ComboBox& c) {
    ControlPaint p(combo);
    if (!p.Dc()) return;
    RECT r = p.Client();
    LONG button = std::min<LONG>(r.bottom - r.top, r.right - r.left);
    RECT field{r.left, r.top, r.right - button, r.bottom};
    p.Well(r);
    p.Button(RECT{field.right, r.top + 2, r.right - 2, r.bottom - 2}, false);
    LONG mx = field.right + (r.right - 2 - field.right) / 2, my = r.bottom / 2;
    for (LONG i = 0; i < 4; ++i)  // the arrow: rows that narrow downwards
        p.Fill(RECT{mx - 3 + i, my - 2 + i, mx + 4 - i, my - 1 + i},
               p.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    RECT shown = Inset(field, 2);
    if (GetWindowLongW(combo, GWL_STYLE) & CBS_OWNERDRAWFIXED) {
        UINT item = c.current < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(c.current);
        ULONG_PTR data = c.current < 0
                             ? 0
                             : static_cast<ULONG_PTR>(c.items.Data(static_cast<WPARAM>(c.current)));
        p.DrawItem(ODT_COMBOBOX, item, ODA_DRAWENTIRE, p.Enabled() ? 0 : ODS_DISABLED, shown, data);
        return;
    }
    if (p.Enabled()) SetTextColor(p.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    p.Text(Shown(c), RECT{shown.left + 1, shown.top, shown.right, shown.bottom},
           ControlPaint::Align::Left);
}

// Makes a closed drop-down combo box as high as its selection field: a line of its font with
// room for the field's sunken edge around it.
void FitSelectionField(HWND combo) {
    if ((GetWindowLongW(combo, GWL_STYLE) & 3) == CBS_SIMPLE) return;
    RECT r{};
    GetWindowRect(combo, &r);
    SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, LineHeight(combo) + 8,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT CALLBACK ComboBoxProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboBox* c = Attach<ComboBox>(hWnd, msg);
    if (!c) return DefWindowProcW(hWnd, msg, wParam, lParam);
    RedrawOn(hWnd, msg,
             {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
              WM_KEYDOWN});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *c);
            return 0;
        case WM_CREATE: {
            LONG style = GetWindowLongW(hWnd, GWL_STYLE);
            c->items.SetKind(!(style & CBS_OWNERDRAWFIXED) || (style & CBS_HASSTRINGS),
                             style & CBS_SORT);
            FitSelectionField(hWnd);
            return 0;
        }
        case WM_SETFONT:
            FitSelectionField(hWnd);
            return 0;
        case CB_ADDSTRING:
            return c->items.Add(lParam);
        case CB_INSERTSTRING:
            return c->items.Insert(static_cast<INT>(wParam), lParam);
        case CB_DELETESTRING: {
            LRESULT left = c->items.Remove(wParam);
            if (left >= 0 && c->current == static_cast<LRESULT>(wParam)) c->current = CB_ERR;
            if (left >= 0 && c->current > static_cast<LRESULT>(wParam)) --c->current;
            return left;
        }
        case CB_RESETCONTENT:
            c->items.Clear();
            c->current = CB_ERR;
            return CB_OKAY;
        case CB_SETCURSEL:
            c->current = c->items.Has(wParam) ? static_cast<LRESULT>(wParam) : CB_ERR;
            return c->current;
        case CB_GETCURSEL:
            return c->current;
        case CB_GETLBTEXT:
            return c->items.CopyText(wParam, reinterpret_cast<LPWSTR>(lParam));
        case CB_GETLBTEXTLEN:
            return c->items.TextLength(wParam);
        case CB_GETCOUNT:
            return c->items.Count();
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return c->items.Find(static_cast<INT>(wParam), lParam, msg == CB_FINDSTRINGEXACT);
        case CB_GETITEMDATA:
            return c->items.Data(wParam);
        case CB_SETITEMDATA:
            return c->items.SetData(wParam, lParam);
        case WM_GETTEXT:
            return CopyCut<WCHAR>(Shown(*c), reinterpret_cast<LPWSTR>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(Shown(*c).size());
        case WM_KEYDOWN: {
            LRESULT next = SelectionAfterKey(wParam, c->current, c->items.Count());
            if (next == c->current) return 0;
            c->current = next;
            Notify(hWnd, CBN_SELCHANGE);
            return 0;
        }
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
