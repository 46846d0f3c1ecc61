// List boxes with one selection: items with texts and numbers (with LBS_SORT, added in order
// of their texts), or, owner-drawn without strings, numbers only (its parent measures the items
// with WM_MEASUREITEM). A click on an item or an arrow key selects, and with LBS_NOTIFY tells the
// parent LBN_SELCHANGE.
#include <windows.h>

#include "control_state.h"
#include "item_list.h"
#include "system_procedures.h"

namespace winplat::user {
namespace {

constexpr UINT kItemHeight = 16;

struct ListBox {
    ItemList items;
    LRESULT current = LB_ERR;
    UINT itemHeight = kItemHeight;
};

void Created(HWND list, ListBox& l) {
    LONG style = GetWindowLongW(list, GWL_STYLE);
    bool ownerDrawn = style & LBS_OWNERDRAWFIXED;
    l.items.SetKind(!ownerDrawn || (style & LBS_HASSTRINGS), style & LBS_SORT);
    if (!ownerDrawn) return;
    RECT r{};
    GetClientRect(list, &r);
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(list)),
                        0,           static_cast<UINT>(r.right),
                        kItemHeight, 0};
    SendMessageW(GetParent(list), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    if (m.itemHeight > 0) l.itemHeight = m.itemHeight;
}

// A person's choice: the item becomes the selection, told to the parent when it changed.
void Choose(HWND list, ListBox& l, LRESULT index) {
    if (index == l.current || !l.items.Has(static_cast<WPARAM>(index))) return;
    l.current = index;
    if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY) Notify(list, LBN_SELCHANGE);
}

void Removed(ListBox& l, WPARAM index) {
    auto i = static_cast<LRESULT>(index);
    if (l.current == i) l.current = LB_ERR;
    if (l.current > i) --l.current;
}

}  // namespace

LRESULT CALLBACK ListBoxProcedure(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListBox* l = Attach<ListBox>(hWnd, msg);
    if (!l) return DefWindowProcW(hWnd, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE:
            Created(hWnd, *l);
            return 0;
        case LB_ADDSTRING:
            return l->items.Add(lParam);
        case LB_INSERTSTRING:
            return l->items.Insert(static_cast<INT>(wParam), lParam);
        case LB_DELETESTRING: {
            LRESULT left = l->items.Remove(wParam);
            if (left >= 0) Removed(*l, wParam);
            return left;
        }
        case LB_RESETCONTENT:
            l->items.Clear();
            l->current = LB_ERR;
            return 0;
        case LB_SETCURSEL:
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
            Choose(hWnd, *l, static_cast<SHORT>(HIWORD(lParam)) / static_cast<LONG>(l->itemHeight));
            return 0;
        }
        case WM_KEYDOWN:
            Choose(hWnd, *l, SelectionAfterKey(wParam, l->current, l->items.Count()));
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace winplat::user
