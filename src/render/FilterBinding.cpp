#include "FilterBinding.h"

namespace render {
namespace {

HMODULE gFilterModule = nullptr;

}  // namespace

// The driver calls eight of the thirteen entry points; a module without the others still serves.
BOOL LoadFilterModule(HINSTANCE driver) {
    using F = FilterEntryPoints;
    HMODULE module =
        LoadFilterModuleBeside<&F::open, &F::close, &F::initpage, &F::startpage, &F::endpage,
                               &F::filterDo, &F::disposPtr, &F::preference>(driver, ActiveFilter());
    if (!module) return FALSE;
    gFilterModule = module;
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
