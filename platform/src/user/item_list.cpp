// The items of list boxes and combo boxes.
#include "item_list.h"

#include <algorithm>
#include <cwctype>

namespace winplat::user {
namespace {

// Compares the first prefix.size() characters with towlower on both sides. With exact, the lengths
// must also be equal, so the whole text is compared. Example: text "Apple", prefix "ap" gives true
// when not exact and false when exact, since 5 != 2.
bool StartsWithIgnoringCase(const std::u16string& text, std::u16string_view prefix, bool exact) {
    if (exact ? text.size() != prefix.size() : text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    return true;
}

}  // namespace

LRESULT ItemList::Add(LPARAM value) {
    // Unsorted lists, a null value and an integer-resource value all go to the end through
    // Insert(-1).
    if (!sorted_ || !value || IS_INTRESOURCE(value)) return Insert(-1, value);
    auto text = reinterpret_cast<LPCWSTR>(value);
    // upper_bound with lstrcmpiW puts the new text after every item that compares equal to it
    // ignoring case. Example: adding "b" to ["a","B","c"] gives index 2 and ["a","B","b","c"]. The
    // items must already be in this order for upper_bound to hold.
    auto place = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](LPCWSTR t, const Item& item) { return lstrcmpiW(t, item.text.c_str()) < 0; });
    return Insert(place - items_.begin(), value);
}

LRESULT ItemList::Insert(LONG_PTR index, LPARAM value) {
    // Accepts -1 through size(); size() itself appends like -1. With 3 items, index 3 gives 3 and
    // index 4 gives -1.
    if (index < -1 || index > static_cast<LONG_PTR>(items_.size())) return -1;
    size_t at = index == -1 ? items_.size() : static_cast<size_t>(index);
    Item item{};
    // Item{} starts data at 0 and text empty. A list with strings keeps the text and leaves data
    // 0; a null or integer-resource value stores an empty text. Without strings, the value becomes
    // data.
    if (strings_)
        item.text = value && !IS_INTRESOURCE(value) ? reinterpret_cast<LPCWSTR>(value) : u"";
    else
        item.data = static_cast<ULONG_PTR>(value);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return static_cast<LRESULT>(at);
}

LRESULT ItemList::Remove(WPARAM index) {
    if (!Has(index)) return -1;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // The count after erasing: removing one of 3 items returns 2.
    return Count();
}

void ItemList::Clear() {
    items_.clear();
}

LRESULT ItemList::TextLength(WPARAM index) const {
    if (!Has(index)) return -1;
    // Without strings, this is the size CopyText writes as the item's number.
    return strings_ ? static_cast<LRESULT>(items_[index].text.size()) : sizeof(ULONG_PTR);
}

LRESULT ItemList::CopyText(WPARAM index, LPWSTR buffer) const {
    if (!Has(index) || !buffer) return -1;
    if (!strings_) {  // a list without strings gives the item's number
        *reinterpret_cast<ULONG_PTR*>(buffer) = items_[index].data;
        return sizeof(ULONG_PTR);
    }
    const auto& text = items_[index].text;
    // Writes text.size() characters and then a terminator. The caller must supply TextLength + 1
    // characters.
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

LRESULT ItemList::Data(WPARAM index) const {
    return Has(index) ? static_cast<LRESULT>(items_[index].data) : -1;
}

LRESULT ItemList::SetData(WPARAM index, LPARAM data) {
    if (!Has(index)) return -1;
    items_[index].data = static_cast<ULONG_PTR>(data);
    return 0;
}

LRESULT ItemList::Find(LONG_PTR start, LPARAM value, bool exact) const {
    size_t n = items_.size();
    // An empty list finds nothing. So does a list with strings given a null or integer-resource
    // value.
    if (n == 0 || (strings_ && (!value || IS_INTRESOURCE(value)))) return -1;
    // A negative start, or one past the last item, searches from 0; otherwise the search begins
    // after start and wraps once round. Example: n=4, start=2 checks 3, 0, 1, 2.
    size_t first =
        start < 0 || static_cast<size_t>(start) >= n ? 0 : static_cast<size_t>(start) + 1;
    for (size_t step = 0; step < n; ++step) {
        size_t i = (first + step) % n;
        bool found = strings_ ? StartsWithIgnoringCase(items_[i].text,
                                                       reinterpret_cast<LPCWSTR>(value), exact)
                              : items_[i].data == static_cast<ULONG_PTR>(value);
        if (found) return static_cast<LRESULT>(i);
    }
    return -1;
}

// Keeps the result in 0..count-1 and leaves an empty list unchanged. With current LB_ERR (-1), Up
// gives 0 and Down gives min(0, count-1) = 0.
LRESULT SelectionAfterKey(WPARAM key, LRESULT current, LRESULT count) {
    if (count == 0) return current;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            return current <= 0 ? 0 : current - 1;
        case VK_DOWN:
        case VK_RIGHT:
            return std::min(current + 1, count - 1);
        case VK_HOME:
            return 0;
        case VK_END:
            return count - 1;
        default:
            return current;
    }
}

}  // namespace winplat::user
