// List boxes with one selection: items with texts and numbers (with LBS_SORT, added in order
// of their texts), or, owner-drawn without strings, numbers only (its parent measures the items
// with WM_MEASUREITEM). A click on an item or an arrow key selects, and with LBS_NOTIFY tells the
// parent LBN_SELCHANGE. It paints its items from the first, the selection highlighted; an
// owner-drawn list box asks its parent to draw each item that shows with WM_DRAWITEM, and,
// empty but focused, its focus (item -1).
#include <windows.h>

#include "control_paint.h"
#include "control_state.h"
#include "item_list.h"
#include "system_procedures.h"

namespace winplat::user {
namespace {

// Row height in pixels. An owner-drawn parent can replace it with a nonzero WM_MEASUREITEM answer.
constexpr UINT kItemHeight = 16;

// The state of one list box window; current is the selected index or LB_ERR.
struct ListBox {
    ItemList items;
    LRESULT current = LB_ERR;
    UINT itemHeight = kItemHeight;
};

void Created(HWND list, ListBox& l) {
    LONG style = GetWindowLongW(list, GWL_STYLE);
    bool ownerDrawn = style & LBS_OWNERDRAWFIXED;
    // A list that is not owner-drawn always keeps strings; an owner-drawn one keeps them only with
    // LBS_HASSTRINGS. SetKind ignores LBS_SORT when there are no strings.
    l.items.SetKind(!ownerDrawn || (style & LBS_HASSTRINGS), style & LBS_SORT);
    if (!ownerDrawn) return;
    RECT r{};
    GetClientRect(list, &r);
    // Offers item 0 at the client width and the default height. The parent may change itemHeight;
    // a 0 answer keeps kItemHeight.
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(list)),
                        0,           static_cast<UINT>(r.right),
                        kItemHeight, 0};
    SendMessageW(GetParent(list), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    if (m.itemHeight > 0) l.itemHeight = m.itemHeight;
}

// A person's choice: the item becomes the selection, told to the parent when it changed.
void Choose(HWND list, ListBox& l, LRESULT index) {
    // LB_ERR and other out-of-range indexes fail Has, since -1 becomes the largest WPARAM.
    // Re-choosing the current item also sends no notification.
    if (index == l.current || !l.items.Has(static_cast<WPARAM>(index))) return;
    l.current = index;
    if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY) Notify(list, LBN_SELCHANGE);
}

// Keeps the selection on the same item after a deletion. Deleting the selected item clears the
// selection. Deleting an item above it shifts it up: current 3, removing 1 gives 2.
void Removed(ListBox& l, WPARAM index) {
    auto i = static_cast<LRESULT>(index);
    if (l.current == i) l.current = LB_ERR;
    if (l.current > i) --l.current;
}

void Paint(HWND list, ListBox& l) {
    ControlPaint p(list);
    if (!p.Dc()) return;
    RECT c = p.Client();
    p.Fill(c, COLOR_WINDOW);
    bool focused = GetFocus() == list;
    bool ownerDrawn = GetWindowLongW(list, GWL_STYLE) & LBS_OWNERDRAWFIXED;
    LRESULT count = l.items.Count();
    // An empty, focused owner-drawn list has its parent draw only the focus, as item -1 in the
    // first row's rectangle.
    if (ownerDrawn && count == 0 && focused)
        p.DrawItem(ODT_LISTBOX, static_cast<UINT>(-1), ODA_FOCUS, ODS_FOCUS,
                   RECT{0, 0, c.right, static_cast<LONG>(l.itemHeight)}, 0);
    auto height = static_cast<LONG>(l.itemHeight);
    // Rows stack from the top without scrolling and stop once a row would start at or below the
    // client bottom. Example: height 16, bottom 50 draws rows 0 to 3, since 4*16 = 64 is not below
    // 50.
    for (LRESULT i = 0; i < count && i * height < c.bottom; ++i) {
        RECT item{0, static_cast<LONG>(i) * height, c.right, static_cast<LONG>(i + 1) * height};
        auto index = static_cast<WPARAM>(i);
        bool selected = i == l.current;
        if (ownerDrawn) {
            // The focus flag goes only with the selected row, and the disabled flag goes on every
            // row of a disabled control.
            UINT state = (selected ? ODS_SELECTED : 0) | (selected && focused ? ODS_FOCUS : 0) |
                         (p.Enabled() ? 0 : ODS_DISABLED);
            p.DrawItem(ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, state, item,
                       static_cast<ULONG_PTR>(l.items.Data(index)));
            continue;
        }
        if (selected) p.Fill(item, COLOR_HIGHLIGHT);
        SetTextColor(p.Dc(), GetSysColor(!p.Enabled() ? COLOR_GRAYTEXT
                                         : selected   ? COLOR_HIGHLIGHTTEXT
                                                      : COLOR_WINDOWTEXT));
        // Sized TextLength + 1 for CopyText's terminator; the resize to the returned length drops
        // it.
        std::u16string text(static_cast<size_t>(l.items.TextLength(index)) + 1, u'\0');
        text.resize(static_cast<size_t>(l.items.CopyText(index, text.data())));
        // Text starts 2 pixels in from the row's left edge.
        p.Text(text, RECT{item.left + 2, item.top, item.right, item.bottom},
               ControlPaint::Align::Left);
    }
}

}  // namespace

LRESULT CALLBACK ListBoxProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListBox* l = Attach<ListBox>(hWnd, msg);
    if (!l) return DefWindowProcW(hWnd, msg, wParam, lParam);
    RedrawOn(hWnd, msg,
             {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
              LB_SETITEMDATA, WM_LBUTTONDOWN, WM_KEYDOWN});
    switch (msg) {
        case WM_PAINT:
            Paint(hWnd, *l);
            return 0;
        case WM_CREATE:
            Created(hWnd, *l);
            return 0;
        case LB_ADDSTRING:
            return l->items.Add(lParam);
        case LB_INSERTSTRING:
            // The cast to INT turns (WPARAM)-1 into -1, which Insert treats as the end.
            return l->items.Insert(static_cast<INT>(wParam), lParam);
        case LB_DELETESTRING: {
            LRESULT left = l->items.Remove(wParam);
            // The selection is only adjusted when Remove actually erased an item.
            if (left >= 0) Removed(*l, wParam);
            return left;
        }
        case LB_RESETCONTENT:
            l->items.Clear();
            l->current = LB_ERR;
            return 0;
        case LB_SETCURSEL:
            // Unlike Choose, this sends no LBN_SELCHANGE. An out-of-range index clears the
            // selection and returns LB_ERR.
            l->current = l->items.Has(wParam) ? static_cast<LRESULT>(wParam) : LB_ERR;
            return l->current;
        case LB_GETCURSEL:
            return l->current;
        case LB_GETTEXT:
            return l->items.CopyText(wParam, reinterpret_cast<LPWSTR>(lParam));
        case LB_GETTEXTLEN:
            return l->items.TextLength(wParam);
        case LB_GETCOUNT:
            return l->items.Count();
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return l->items.Find(static_cast<INT>(wParam), lParam, msg == LB_FINDSTRINGEXACT);
        case LB_GETITEMDATA:
            return l->items.Data(wParam);
        case LB_SETITEMDATA:
            return l->items.SetData(wParam, lParam);
        case LB_GETITEMHEIGHT:
            return l->itemHeight;
        case WM_LBUTTONDOWN: {
            SetFocus(hWnd);
            // The row comes from the signed y coordinate. Example: y=40 and height 16 give 2. A
            // row past the last item fails Has in Choose.
            Choose(hWnd, *l, static_cast<SHORT>(HIWORD(lParam)) / static_cast<LONG>(l->itemHeight));
            return 0;
        }
        case WM_KEYDOWN:
            // The key maps to the new index first; Choose then ignores an unchanged index.
            Choose(hWnd, *l, SelectionAfterKey(wParam, l->current, l->items.Count()));
            return 0;
        case WM_GETDLGCODE:
            // Asks a dialog to pass arrow keys and characters to the list rather than use them for
            // navigation.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
