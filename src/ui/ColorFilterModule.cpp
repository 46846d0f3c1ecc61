/*
 * Keeps one process-wide binding of the colour filter module behind a mutex. ColorFilter loads the
 * module on first use and returns its entry table, and ReleaseColorFilter frees it and empties the
 * table.
 */
#include "ColorFilterModule.h"

#include <DriverProcess.h>

#include <mutex>

namespace ui {
namespace {

struct Binding {
    std::mutex mutex;
    HMODULE module = nullptr;
    FilterEntryPoints api{};
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

}  // namespace

const FilterEntryPoints* ColorFilter() {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    if (!b.module) {
        using F = FilterEntryPoints;
        b.module = LoadFilterModuleBeside<&F::open, &F::close, &F::disposPtr, &F::preference>(
            common::GetDriverModule(), b.api);
    }
    return b.module ? &b.api : nullptr;
}

void ReleaseColorFilter() {
    Binding& b = TheBinding();
    std::lock_guard lock(b.mutex);
    if (b.module) FreeLibrary(b.module);
    b.module = nullptr;
    // Cleared so that a later ColorFilter call loads the module afresh instead of handing out
    // pointers into the freed module.
    b.api = {};
}

}  // namespace ui
