// The option tables of a sheet state: the records from which the common property-sheet library
// can build a page of its own (items, their types and parameters, texts, halftone setups,
// extended check boxes and push buttons), carved from one block of a heap of their own. An
// addition that does not fit sets the state's table error, after which every addition does
// nothing; the error is shown to the user in a box that names the table and its attempts.
#pragma once

#include <string>

#include "SheetState.h"

namespace ui {

// The length of a text entry, its terminator included.
inline constexpr int kOptionTextLength = 64;

// Makes the tables with one item, type and parameter entry for each of `templatePages` pages;
// false (the state's table heap null) when the heap or its block cannot be had.
bool AllocateOptionTables(SheetState& state, int templatePages);

// Copies the item into the next free entry of the item table and returns it; null when the
// tables are closed or in error, or the table is full (error 1).
OPTITEM* AddOptionItem(SheetState& state, const OPTITEM& item);
// A text that is not a resource id is copied into the next text entry (cut to fit; null gives
// the empty text) and the entry returned; a resource id is returned unchanged. Null when the
// text table is full (error 4), or the tables are closed or in error.
LPWSTR AddOptionText(SheetState& state, LPCWSTR text);
// The item of the table that stands for `dmPubId`; null when there is none.
OPTITEM* FindOptionItem(SheetState& state, BYTE dmPubId);

// Adds the header item of template page `index` (DMPubID 100 + index) and checks it.
void AddPageHeaderItem(SheetState& state, int index);

// The text of the error box for the state's table error.
std::u16string TableErrorText(const SheetState& state);
// Beeps and shows the error box.
void ShowTableError(const SheetState& state);

}  // namespace ui
