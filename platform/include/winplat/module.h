// What a module of this package declares so that the platform's loader can bind it.
#pragma once

#include "../windef.h"

// One exported ordinal: GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) finds `name`.
struct WINPLAT_ORDINAL {
    WORD ordinal;
    const char* name;
};

// A module that exports by ordinal defines this table once, next to its exports, ending with
// a {0, nullptr} row:
//   WINPLAT_ORDINAL_TABLE = {{1, "plugin_filter_open"}, ..., {0, nullptr}};
#define WINPLAT_ORDINAL_TABLE WINPLAT_EXPORT const WINPLAT_ORDINAL winplat_ordinals[]

// The entry point the loader calls at attach and detach, when a module exports it.
typedef BOOL(WINAPI* WINPLAT_DLLMAIN)(HINSTANCE, DWORD, LPVOID);
