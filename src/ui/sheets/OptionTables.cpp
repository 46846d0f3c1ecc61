/*
 * Builds the option tables in one heap block whose size comes from the per-table entry sizes and
 * capacities. NextEntry hands out entries in table order, counts every attempt and records the
 * first overflow as the state's table error. The Add functions copy items and texts into those
 * entries, and FindOptionItem searches the used items. TableErrorText and ShowTableError turn the
 * recorded error into a message naming the table and its attempt count.
 */
#include "OptionTables.h"

#include <Diagnostics.h>

#include <winplat/strings.h>

#include <algorithm>
#include <new>

namespace ui {
namespace {

// The library's string and icon for a page's header item.
constexpr ULONG_PTR kHeaderItemName = 64734;
constexpr LONG kHeaderItemIcon = 64000;
// Header DMPubIDs are this plus the page index, so page 2 gets 102; the byte holds indexes up to
// 155.
constexpr BYTE kFirstPageItemId = 100;

// The entry sizes in table order. The four tables that nothing in the driver fills (halftone
// setups, check boxes, push buttons, and texts beyond the empty ones) get no entries.
constexpr size_t kEntrySize[kOptionTableCount] = {
    sizeof(OPTITEM), sizeof(OPTTYPE), sizeof(OPTPARAM), kOptionTextLength * sizeof(WCHAR), 0, 0, 0};

// Counts the attempt; the next free entry, or null with `overflow` as the error.
BYTE* NextEntry(SheetState& state, OptionTableIndex index, LONG overflow) {
    OptionTable& table = state.tables[index];
    // Attempts are counted even after an error or when the table is full, so the error box shows
    // how many entries were wanted in all.
    ++table.attempts;
    // The first error sticks, and later additions return null.
    if (state.tableError != 0) return nullptr;
    if (table.used >= table.capacity) {
        state.tableError = overflow;
        return nullptr;
    }
    // Entry i lies at start + size × i; the post-increment claims it.
    return table.start + kEntrySize[index] * static_cast<size_t>(table.used++);
}

}  // namespace

bool AllocateOptionTables(SheetState& state, int templatePages) {
    // The text table has capacity 0, so any text that is not a resource id sets error 4 on its
    // first try.
    const int capacity[kOptionTableCount] = {
        templatePages, templatePages, templatePages, 0, 0, 0, 0};
    // For 3 pages, the block is 3 × (sizeof OPTITEM + sizeof OPTTYPE + sizeof OPTPARAM) bytes.
    size_t bytes = 0;
    for (int i = 0; i < kOptionTableCount; ++i)
        bytes += kEntrySize[i] * static_cast<size_t>(capacity[i]);
    state.tableHeap = HeapCreate(0, bytes, 0);
    if (!state.tableHeap) return false;
    auto* block = static_cast<BYTE*>(HeapAlloc(state.tableHeap, HEAP_ZERO_MEMORY, bytes));
    if (!block) {
        HeapDestroy(state.tableHeap);
        state.tableHeap = nullptr;
        return false;
    }
    for (int i = 0; i < kOptionTableCount; ++i) {
        // Tables are laid out back to back, so a zero-capacity table starts where the next table
        // starts.
        state.tables[i] = OptionTable{capacity[i], block, 0, 0};
        block += kEntrySize[i] * static_cast<size_t>(capacity[i]);
    }
    return true;
}

OPTITEM* AddOptionItem(SheetState& state, const OPTITEM& item) {
    BYTE* entry = NextEntry(state, kItemTable, 1);
    if (!entry) return nullptr;
    // Placement new copies the item into the heap entry, which stays owned by the table heap.
    return new (entry) OPTITEM(item);
}

LPWSTR AddOptionText(SheetState& state, LPCWSTR text) {
    // Resource ids pass through without using an entry.
    if (text && IS_INTRESOURCE(text)) return const_cast<LPWSTR>(text);
    auto* entry = reinterpret_cast<WCHAR*>(NextEntry(state, kTextTable, 4));
    if (!entry) return nullptr;
    // The text is cut to 63 characters so that the terminator still fits; a null text copies
    // nothing.
    const size_t length = text ? winplat::BoundedLength(text, kOptionTextLength - 1) : 0;
    std::copy(text, text + length, entry);
    entry[length] = 0;
    return entry;
}

OPTITEM* FindOptionItem(SheetState& state, BYTE dmPubId) {
    const OptionTable& table = state.tables[kItemTable];
    auto* items = reinterpret_cast<OPTITEM*>(table.start);
    // Only used entries are searched, and the first match wins.
    for (int i = 0; i < table.used; ++i)
        if (items[i].DMPubID == dmPubId) return &items[i];
    return nullptr;
}

void AddPageHeaderItem(SheetState& state, int index) {
    OPTITEM item{};
    item.cbSize = sizeof item;
    item.Level = 1;
    item.Flags = OPTIF_CALLBACK;
    // A resource id, so no text entry is used.
    item.pName = AddOptionText(state, reinterpret_cast<LPCWSTR>(kHeaderItemName));
    item.Sel = kHeaderItemIcon;
    item.DMPubID = static_cast<BYTE>(kFirstPageItemId + index);
    // A failed addition has already set the table error.
    if (!AddOptionItem(state, item)) return;
    // If an earlier item has the same DMPubID, that earlier item is the one checked below.
    OPTITEM* added = FindOptionItem(state, item.DMPubID);
    if (!added) {
        state.tableError = 9;
        return;
    }
    // An item with a non-edit-box type gets selection 0; an item without a type keeps its Sel.
    if (added->pOptType && added->pOptType->Type != TVOT_EDITBOX) added->Sel = 0;
}

std::u16string TableErrorText(const SheetState& state) {
    // The error's table for the codes 1 to 7; 8 and 9 name no table.
    static constexpr const char16_t* kOverflow[] = {
        u"ItemTable OverFlow!!\n( %d )",         u"TypeTable OverFlow!!\n( %d )",
        u"ParamTable OverFlow!!\n( %d )",        u"TextTable OverFlow!!\n( %d )",
        u"HTSetupTable OverFlow!!\n( %d )",      u"ExtCheckBoxTable OverFlow!!\n( %d )",
        u"ExtPushButtonTable OverFlow!!\n( %d )"};
    const LONG code = state.tableError;
    WCHAR text[128] = {};
    // Codes 1 to 7 pick both the message and the table by code − 1. Error 4 shows "TextTable
    // OverFlow!!" with the text table's attempts.
    if (code >= 1 && code <= kOptionTableCount)
        common::FormatText(text, kOverflow[code - 1], state.tables[code - 1].attempts);
    else if (code == 8)
        return u"NotEqual AddParam!!\n";
    else if (code == 9)
        return u"Invalid Parameter!!\n";
    else
        common::FormatText(text, u"Internal Error!!\n( %d )", code);
    return text;
}

void ShowTableError(const SheetState& state) {
    MessageBeep(MB_OK);
    // No owner window, so the box is raised to the foreground.
    MessageBoxW(nullptr, TableErrorText(state).c_str(), u"TreeViewMakeError",
                MB_SETFOREGROUND | MB_ICONERROR);
}

}  // namespace ui
