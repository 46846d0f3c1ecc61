// The module's entry point and the ordinals of its exports.
#include <winplat/module.h>

#include "ModuleDirectory.h"

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) filter::SetModuleInstance(instance);
    return TRUE;
}

WINPLAT_ORDINAL_TABLE = {{1, "plugin_filter_open"},
                         {2, "plugin_filter_close"},
                         {3, "plugin_filter_initpage"},
                         {4, "plugin_filter_startpage"},
                         {5, "plugin_filter_endpage"},
                         {6, "plugin_filter_freepage"},
                         {7, "plugin_filter_do"},
                         {8, "plugin_filter_disposPtr"},
                         {9, "plugin_filter_preference"},
                         {10, "plugin_filter_ImageAvrCalc"},
                         {11, "plugin_filter_do2"},
                         {12, "plugin_filter_setImageParam"},
                         {13, "plugin_filter_getImageParam"},
                         {0, nullptr}};
