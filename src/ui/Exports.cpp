// The module's attach and detach, and its sixteen exports at the ordinals of its interface.
#include "Exports.h"

#include <DriverProcess.h>
#include <UiDriverEntryPoints.h>
#include <commctrl.h>
#include <winplat/module.h>

#include "ActivationContext.h"
#include "ColorFilterModule.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        common::SetDriverModule(instance);
        common::CreateDriverLock();
        // The pages are common controls of version 6, which the module's manifest asks for.
        ui::ModuleActivation activation;
        InitCommonControls();
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
    } else if (reason == DLL_PROCESS_DETACH) {
        ui::ReleaseColorFilter();
        common::DeleteDriverLock();
    }
    return TRUE;
}

#define UI_DRIVER_ORDINAL_ROW(ordinal, name, type, slot) {ordinal, #name},
WINPLAT_ORDINAL_TABLE = {UI_DRIVER_EXPORTS(UI_DRIVER_ORDINAL_ROW){0, nullptr}};
#undef UI_DRIVER_ORDINAL_ROW
