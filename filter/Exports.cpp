// The module's entry point and its exports at the ordinals that its interface declares.
#include <FilterInterface.h>
#include <winplat/module.h>

#include "ModuleDirectory.h"

// Stores the module's instance handle when the module is attached to a process. Every other reason
// does nothing, and TRUE is returned for all of them, so loading never fails here.
WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) filter::SetModuleInstance(instance);
    return TRUE;
}

// Pairs each ordinal that the interface declares with the name of the export placed at it. The
// closing {0, nullptr} pair marks the end of the table, so it must stay last.
WINPLAT_ORDINAL_TABLE = {{FILTER_ORDINAL_OPEN, "plugin_filter_open"},
                         {FILTER_ORDINAL_CLOSE, "plugin_filter_close"},
                         {FILTER_ORDINAL_INITPAGE, "plugin_filter_initpage"},
                         {FILTER_ORDINAL_STARTPAGE, "plugin_filter_startpage"},
                         {FILTER_ORDINAL_ENDPAGE, "plugin_filter_endpage"},
                         {FILTER_ORDINAL_FREEPAGE, "plugin_filter_freepage"},
                         {FILTER_ORDINAL_DO, "plugin_filter_do"},
                         {FILTER_ORDINAL_DISPOSPTR, "plugin_filter_disposPtr"},
                         {FILTER_ORDINAL_PREFERENCE, "plugin_filter_preference"},
                         {FILTER_ORDINAL_IMAGEAVRCALC, "plugin_filter_ImageAvrCalc"},
                         {FILTER_ORDINAL_DO2, "plugin_filter_do2"},
                         {FILTER_ORDINAL_SETIMAGEPARAM, "plugin_filter_setImageParam"},
                         {FILTER_ORDINAL_GETIMAGEPARAM, "plugin_filter_getImageParam"},
                         {0, nullptr}};
