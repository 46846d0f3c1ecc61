// Showing one of the driver's sheets for a caller that does not go through the common
// property-sheet library itself: the library is loaded by name for each sheet, inside the
// module's activation context, and released again.
#pragma once

#include <compstui.h>

namespace ui {

// What CommonPropertySheetUIW returns for the sheet; -1 when the library or its entry point
// cannot be found.
LONG LaunchPropertySheet(HWND owner, PFNPROPSHEETUI sheet, LPARAM header);

}  // namespace ui
