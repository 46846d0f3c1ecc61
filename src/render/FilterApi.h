// The colour filter module's entry points that the driver calls, bound by their ordinals into
// one table of function pointers (tests put a fake module's table in its place).
#pragma once

#include <windows.h>

#include <FilterInterface.h>

struct FilterApi {
    PFN_plugin_filter_open open;
    PFN_plugin_filter_close close;
    PFN_plugin_filter_initpage initpage;
    PFN_plugin_filter_startpage startpage;
    PFN_plugin_filter_endpage endpage;
    PFN_plugin_filter_do filterDo;
    PFN_plugin_filter_disposPtr disposPtr;
    PFN_plugin_filter_preference preference;
};

// The colour filter module's file name; it lies beside the driver.
inline constexpr WCHAR kFilterModuleName[] = u"CFXV20P.dll";

// Looks the eight entry points up by ordinal; FALSE (and `api` untouched) when one is missing.
BOOL BindFilterApi(HMODULE module, FilterApi* api);

// The table that the page output calls; bound when the driver is loaded.
FilterApi& ActiveFilterApi();
