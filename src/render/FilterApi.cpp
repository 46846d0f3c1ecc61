/*
 * Binds the colour filter module's entry points by ordinal into a FilterApi table. It writes the
 * caller's table only when every lookup has succeeded. It also keeps one process-wide table that
 * callers fill and read.
 */
#include "FilterApi.h"

namespace {

// Stores whatever GetProcAddress returns, null included, so the caller must check the boolean and
// not the slot.
template <typename Fn>
bool Bind(HMODULE module, WORD ordinal, Fn* slot) {
    FARPROC proc = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
    *slot = reinterpret_cast<Fn>(proc);
    return proc != nullptr;
}

}  // namespace

BOOL BindFilterApi(HMODULE module, FilterApi* api) {
    if (!module || !api) return FALSE;
    // Binding into a local copy is what leaves `*api` as it was when a later ordinal is missing.
    FilterApi bound{};
    // The `&&` chain stops at the first missing ordinal, so the later slots of `bound` stay null.
    const bool ok = Bind(module, FILTER_ORDINAL_OPEN, &bound.open) &&
                    Bind(module, FILTER_ORDINAL_CLOSE, &bound.close) &&
                    Bind(module, FILTER_ORDINAL_INITPAGE, &bound.initpage) &&
                    Bind(module, FILTER_ORDINAL_STARTPAGE, &bound.startpage) &&
                    Bind(module, FILTER_ORDINAL_ENDPAGE, &bound.endpage) &&
                    Bind(module, FILTER_ORDINAL_DO, &bound.filterDo) &&
                    Bind(module, FILTER_ORDINAL_DISPOSPTR, &bound.disposPtr) &&
                    Bind(module, FILTER_ORDINAL_PREFERENCE, &bound.preference);
    if (!ok) return FALSE;
    *api = bound;
    return TRUE;
}

FilterApi& ActiveFilterApi() {
    // A function-local static, zero-initialised on first use, so every slot is null until a caller
    // fills it.
    static FilterApi api{};
    return api;
}
