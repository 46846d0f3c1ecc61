/*
 * Loads the common property-sheet library, calls its CommonPropertySheetUIW for one sheet, and
 * unloads it again.
 */
#include "PropertySheetLaunch.h"

#include "ActivationContext.h"

namespace ui {

LONG LaunchPropertySheet(HWND owner, PFNPROPSHEETUI sheet, LPARAM header) {
    // Held until return, so the load and the whole sheet run inside the module's activation
    // context.
    ModuleActivation activation;
    HMODULE library = LoadLibraryW(u"compstui.dll");
    if (!library) return -1;
    auto host = reinterpret_cast<PFN_CommonPropertySheetUIW>(
        GetProcAddress(library, "CommonPropertySheetUIW"));
    LONG answer = -1;
    if (host) {
        // The sheet's own result is discarded; only the entry point's return value is passed back.
        DWORD result = 0;
        answer = host(owner, sheet, header, &result);
    }
    FreeLibrary(library);
    return answer;
}

}  // namespace ui
