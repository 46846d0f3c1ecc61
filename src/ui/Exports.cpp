// The module's attach and detach, and the ordinals of its sixteen exports.
#include "Exports.h"

#include <DriverProcess.h>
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

WINPLAT_ORDINAL_TABLE = {{254, "DrvSplDeviceCaps"},
                         {255, "DevQueryPrint"},
                         {256, "DevQueryPrintEx"},
                         {257, "DllMain"},
                         {258, "DrvAdvancedDocumentProperties"},
                         {259, "DrvConvertDevMode"},
                         {260, "DrvDeviceCapabilities"},
                         {261, "DrvDevicePropertySheets"},
                         {262, "DrvDocumentEvent"},
                         {263, "DrvDocumentProperties"},
                         {264, "DrvDocumentPropertySheets"},
                         {265, "DrvPrinterEvent"},
                         {266, "DrvQueryColorProfile"},
                         {267, "DrvQueryJobAttributes"},
                         {268, "DrvUpgradePrinter"},
                         {269, "PrinterProperties"},
                         {0, nullptr}};
