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

// The binding's lock is never held while the loader works: the loader calls DllMain under its
// own lock, and this driver's DllMain releases the binding.
const FilterEntryPoints* ColorFilter() {
    Binding& b = TheBinding();
    {
        std::lock_guard lock(b.mutex);
        if (b.module) return &b.api;
    }
    using F = FilterEntryPoints;
    FilterEntryPoints bound{};
    HMODULE module = LoadFilterModuleBeside<&F::open, &F::close, &F::disposPtr, &F::preference>(
        common::GetDriverModule(), bound);
    if (!module) return nullptr;
    {
        std::lock_guard lock(b.mutex);
        if (!b.module) {
            b.module = module;
            b.api = bound;
            return &b.api;
        }
    }
    FreeLibrary(module);  // another thread bound it meanwhile: its binding stays
    return &b.api;
}

void ReleaseColorFilter() {
    Binding& b = TheBinding();
    HMODULE module = nullptr;
    {
        std::lock_guard lock(b.mutex);
        module = b.module;
        b.module = nullptr;
        b.api = {};
    }
    if (module) FreeLibrary(module);
}

}  // namespace ui
