#include "FilterApi.h"

namespace {

template <typename Fn>
bool Bind(HMODULE module, WORD ordinal, Fn* slot) {
    FARPROC proc = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
    *slot = reinterpret_cast<Fn>(proc);
    return proc != nullptr;
}

}  // namespace

BOOL BindFilterApi(HMODULE module, FilterApi* api) {
    if (!module || !api) return FALSE;
    FilterApi bound{};
    const bool ok = Bind(module, 1, &bound.open) && Bind(module, 2, &bound.close) &&
                    Bind(module, 3, &bound.initpage) && Bind(module, 4, &bound.startpage) &&
                    Bind(module, 5, &bound.endpage) && Bind(module, 7, &bound.filterDo) &&
                    Bind(module, 8, &bound.disposPtr) && Bind(module, 9, &bound.preference);
    if (!ok) return FALSE;
    *api = bound;
    return TRUE;
}

FilterApi& ActiveFilterApi() {
    static FilterApi api{};
    return api;
}
