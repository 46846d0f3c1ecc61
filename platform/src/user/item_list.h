// The items of a list box or a combo box: a text (none for an owner-drawn list without
// strings) and a number each. A sorted list with strings adds each text in its place, compared
// without regard to case as lstrcmpiW does (after the items equal to it); an insertion at an
// index is never sorted. Finding by prefix or whole text ignores case, starts after the given
// index and goes round the whole list; a list without strings finds by the number.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace winplat::user {

class ItemList {
  public:
    // How the control's style keeps its items: with texts or numbers, sorted or in order.
    void SetKind(bool strings, bool sorted) {
        strings_ = strings;
        sorted_ = strings && sorted;
    }

    // Adds at the end, or in its place in a sorted list; the item's index.
    LRESULT Add(LPARAM value);

    // Inserts at `index` (-1: at the end); the item's index, or -1 when `index` is beyond the
    // end. `value` is the text for a list with strings, the item's number otherwise.
    LRESULT Insert(LONG_PTR index, LPARAM value);
    LRESULT Remove(WPARAM index);  // the number of items left, or -1
    void Clear();
    LRESULT Count() const { return static_cast<LRESULT>(items_.size()); }
    bool Has(WPARAM index) const { return index < items_.size(); }

    LRESULT TextLength(WPARAM index) const;
    LRESULT CopyText(WPARAM index, LPWSTR buffer) const;  // the buffer holds TextLength + 1
    LRESULT Data(WPARAM index) const;
    LRESULT SetData(WPARAM index, LPARAM data);
    // The first item after `start` (-1: from the top) that the value begins (or is) the text
    // of; -1 when none.
    LRESULT Find(LONG_PTR start, LPARAM value, bool exact) const;

  private:
    struct Item {
        std::u16string text;
        ULONG_PTR data;
    };
    bool strings_ = true;
    bool sorted_ = false;
    std::vector<Item> items_;
};

// Where the selection goes from `current` with an arrow, Home or End key in a list of `count`
// items; `current` itself for any other key.
LRESULT SelectionAfterKey(WPARAM key, LRESULT current, LRESULT count);

}  // namespace winplat::user
