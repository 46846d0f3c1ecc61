#include "FilterBinding.h"

namespace render {
namespace {

HMODULE gFilterModule = nullptr;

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
