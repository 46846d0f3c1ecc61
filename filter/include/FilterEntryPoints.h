// The colour filter module's thirteen entry points, looked up by ordinal: the one binder of the
// module's ordinals, for the drivers, which load the module beside themselves, and for the
// programs that load it beside them (the print host, the tests, the benchmark and the fuzz
// target).
#pragma once

#include <windows.h>

#include <FilterInterface.h>

#include <type_traits>

struct FilterEntryPoints {
    PFN_plugin_filter_open open;
    PFN_plugin_filter_close close;
    PFN_plugin_filter_initpage initpage;
    PFN_plugin_filter_startpage startpage;
    PFN_plugin_filter_endpage endpage;
    PFN_plugin_filter_freepage freepage;
    PFN_plugin_filter_do filterDo;
    PFN_plugin_filter_disposPtr disposPtr;
    PFN_plugin_filter_preference preference;
    PFN_plugin_filter_ImageAvrCalc imageAvrCalc;
    PFN_plugin_filter_do2 do2;
    PFN_plugin_filter_setImageParam setImageParam;
    PFN_plugin_filter_getImageParam getImageParam;
};

// The module's path as the drivers load it: the folder of the driver `beside` (the file that
// imports it), with the module's file name. False when the path does not fit.
inline bool FilterModulePath(HMODULE beside, WCHAR (&path)[MAX_PATH]) {
    const DWORD n = GetModuleFileNameW(beside, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    DWORD dir = n;
    while (dir > 0 && path[dir - 1] != u'\\' && path[dir - 1] != u'/') --dir;
    constexpr char name[] = CFXV20P_FILE_NAME;
    if (dir + sizeof name > MAX_PATH) return false;
    for (DWORD i = 0; i < sizeof name; ++i) path[dir + i] = static_cast<WCHAR>(name[i]);
    return true;
}

// Fills `api` from a loaded module; false when any entry point is missing.
inline bool BindFilterEntryPoints(HMODULE module, FilterEntryPoints& api) {
    bool all = module != nullptr;
    auto bind = [&](auto& slot, WORD ordinal) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            module ? GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) : nullptr);
        all = all && slot != nullptr;
    };
    bind(api.open, FILTER_ORDINAL_OPEN);
    bind(api.close, FILTER_ORDINAL_CLOSE);
    bind(api.initpage, FILTER_ORDINAL_INITPAGE);
    bind(api.startpage, FILTER_ORDINAL_STARTPAGE);
    bind(api.endpage, FILTER_ORDINAL_ENDPAGE);
    bind(api.freepage, FILTER_ORDINAL_FREEPAGE);
    bind(api.filterDo, FILTER_ORDINAL_DO);
    bind(api.disposPtr, FILTER_ORDINAL_DISPOSPTR);
    bind(api.preference, FILTER_ORDINAL_PREFERENCE);
    bind(api.imageAvrCalc, FILTER_ORDINAL_IMAGEAVRCALC);
    bind(api.do2, FILTER_ORDINAL_DO2);
    bind(api.setImageParam, FILTER_ORDINAL_SETIMAGEPARAM);
    bind(api.getImageParam, FILTER_ORDINAL_GETIMAGEPARAM);
    return all;
}

// Loads the module beside the driver `beside` and binds it, as each driver does with the entry
// points it calls (`Needed`, pointers to members of FilterEntryPoints): the module when all of
// those are bound, with `api` filled; null, with nothing loaded and `api` untouched, when the
// module is missing or lacks one of them.
template <auto... Needed>
HMODULE LoadFilterModuleBeside(HMODULE beside, FilterEntryPoints& api) {
    WCHAR path[MAX_PATH];
    if (!FilterModulePath(beside, path)) return nullptr;
    HMODULE module = LoadLibraryW(path);
    if (!module) return nullptr;
    FilterEntryPoints bound{};
    // The binder answers for all thirteen entry points; the driver checks the slots it calls.
    BindFilterEntryPoints(module, bound);
    if (!((bound.*Needed != nullptr) && ...)) {
        FreeLibrary(module);
        return nullptr;
    }
    api = bound;
    return module;
}
