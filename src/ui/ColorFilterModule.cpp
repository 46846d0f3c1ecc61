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

bool HasAdjustmentEntryPoints(const FilterEntryPoints& f) {
    return f.open && f.close && f.disposPtr && f.preference;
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
    WCHAR path[MAX_PATH];
    if (!FilterModulePath(common::GetDriverModule(), path)) return nullptr;
    HMODULE module = LoadLibraryW(path);
    if (!module) return nullptr;
    FilterEntryPoints bound{};
    // The binder answers for all thirteen entry points; the driver checks the slots of its four.
    BindFilterEntryPoints(module, bound);
    if (!HasAdjustmentEntryPoints(bound)) {
        FreeLibrary(module);
        return nullptr;
    }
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
