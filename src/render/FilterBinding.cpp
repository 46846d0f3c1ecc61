#include "FilterBinding.h"

namespace render {
namespace {

HMODULE gFilterModule = nullptr;

// The module's path: the driver's own, with the module's file name in place of the driver's.
bool FilterModulePath(HINSTANCE driver, WCHAR (&path)[MAX_PATH]) {
    const DWORD n = GetModuleFileNameW(driver, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    DWORD dir = n;
    while (dir > 0 && path[dir - 1] != u'\\' && path[dir - 1] != u'/') --dir;
    constexpr char name[] = CFXV20P_FILE_NAME;
    if (dir + sizeof name > MAX_PATH) return false;
    for (DWORD i = 0; i < sizeof name; ++i) path[dir + i] = static_cast<WCHAR>(name[i]);
    return true;
}

// The driver calls eight of the thirteen entry points; a module without the others still serves.
bool HasDriverEntryPoints(const FilterEntryPoints& f) {
    return f.open && f.close && f.initpage && f.startpage && f.endpage && f.filterDo &&
           f.disposPtr && f.preference;
}

}  // namespace

BOOL LoadFilterModule(HINSTANCE driver) {
    WCHAR path[MAX_PATH];
    if (!FilterModulePath(driver, path)) return FALSE;
    HMODULE module = LoadLibraryW(path);
    if (!module) return FALSE;
    FilterEntryPoints bound{};
    // The binder answers for all thirteen entry points; the driver checks the slots of its eight.
    BindFilterEntryPoints(module, bound);
    if (!HasDriverEntryPoints(bound)) {
        FreeLibrary(module);
        return FALSE;
    }
    gFilterModule = module;
    ActiveFilter() = bound;
    return TRUE;
}

void FreeFilterModule() {
    if (gFilterModule) FreeLibrary(gFilterModule);
    gFilterModule = nullptr;
}

FilterEntryPoints& ActiveFilter() {
    static FilterEntryPoints table{};
    return table;
}

}  // namespace render
