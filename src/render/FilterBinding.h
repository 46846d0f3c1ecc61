// The colour filter module as the driver binds it: loaded from the driver's own folder when the
// driver is attached, as a load-time import would be, its entry points bound by ordinal with the
// filter's binder, and the table that the page output calls (tests put a fake module's table in
// its place).
#pragma once

#include <windows.h>

#include <FilterEntryPoints.h>

namespace render {

// Loads the colour filter module beside the driver and makes its entry points the active table.
// FALSE, with nothing loaded and the table untouched, when the module is missing or lacks one of
// the eight entry points that the driver calls.
BOOL LoadFilterModule(HINSTANCE driver);

// Lets go of the module that LoadFilterModule loaded.
void FreeFilterModule();

// The table that the page output calls; bound when the driver is loaded.
FilterEntryPoints& ActiveFilter();

}  // namespace render
