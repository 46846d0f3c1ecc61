/*
 * Loads each of three helper libraries from the module's own directory and fills its binding with
 * the addresses of a fixed list of entry points, looked up by name. Each list is built from member
 * pointers, so one macro gives both the name string and a typed store into the matching field. A
 * binding is marked bound only after every entry point was found. A failed bind leaves the binding
 * value-initialised, and a release clears it before the library is freed.
 */
#include "LibraryBinding.h"

#include <string>

#include "ModuleDirectory.h"

namespace filter {
namespace {

// One entry point: its name and where its address goes.
template <typename Binding>
struct EntryPoint {
    const char* name;
    void (*store)(Binding&, FARPROC);
};

// Splits a pointer-to-member type into its class and its member type, so that Store can cast the
// address to the field's own function pointer type.
template <typename Member>
struct MemberOf;
template <typename Binding, typename Proc>
struct MemberOf<Proc Binding::*> {
    using Owner = Binding;
    using Type = Proc;
};

// There is one instantiation per field, and each has the plain signature that EntryPoint::store
// expects.
template <auto Field>
void Store(typename MemberOf<decltype(Field)>::Owner& binding, FARPROC address) {
    binding.*Field = reinterpret_cast<typename MemberOf<decltype(Field)>::Type>(address);
}

// The field of each entry point carries the entry point's name.
// clang-format off
#define FILTER_ENTRY(Binding, field) EntryPoint<Binding>{#field, Store<&Binding::field>}
// clang-format on

// In look-up order.
const EntryPoint<ResizeBinding> kResizeEntries[] = {
    FILTER_ENTRY(ResizeBinding, Initialize),
    FILTER_ENTRY(ResizeBinding, GetImage),
    FILTER_ENTRY(ResizeBinding, GetImageSize),
    FILTER_ENTRY(ResizeBinding, SetResizeType),
    FILTER_ENTRY(ResizeBinding, SetImageSize),
    FILTER_ENTRY(ResizeBinding, ResizeExecute),
    FILTER_ENTRY(ResizeBinding, DeleteInputBuffer),
    FILTER_ENTRY(ResizeBinding, DeleteOutputBuffer),
    FILTER_ENTRY(ResizeBinding, Finish),
};

const EntryPoint<ColorMatchBinding> kColorMatchEntries[] = {
    FILTER_ENTRY(ColorMatchBinding, SDKCMCreatLUT),
    FILTER_ENTRY(ColorMatchBinding, SDKCMMatchPixelMap),
    FILTER_ENTRY(ColorMatchBinding, SDKCMMatchPlaneMap),
    FILTER_ENTRY(ColorMatchBinding, SDKCMConvertColorWorldToIPB),
    FILTER_ENTRY(ColorMatchBinding, SDKCMOpenProfile),
    FILTER_ENTRY(ColorMatchBinding, SDKCMCloseProfile),
    FILTER_ENTRY(ColorMatchBinding, SDKCMCreateColorWorld),
    FILTER_ENTRY(ColorMatchBinding, SDKCMDisposeColorWorld),
    FILTER_ENTRY(ColorMatchBinding, SDKCMGetNumsOfInPixComp),
    FILTER_ENTRY(ColorMatchBinding, SDKCMGetNumsOfOutPixComp),
    FILTER_ENTRY(ColorMatchBinding, SDKCMGetPartialProfileElement),
    FILTER_ENTRY(ColorMatchBinding, SDKCMGetProfileHeader),
};

const EntryPoint<ImageProcessingBinding> kImageProcessingEntries[] = {
    FILTER_ENTRY(ImageProcessingBinding, ImageProcessing),
    FILTER_ENTRY(ImageProcessingBinding, ImageAvrCalc),
};

#undef FILTER_ENTRY

template <typename Binding, size_t N>
int32_t Bind(Binding& binding, const char* fileName, const EntryPoint<Binding> (&entries)[N]) {
    // A binding that is already bound returns 1 without loading the library a second time.
    if (binding.bound) return 1;
    binding = Binding{};
    const std::string path = ModuleDirectory() + "\\" + fileName;
    // The full path is built from the module's directory, so the library is not looked up on the
    // search path.
    binding.module = LoadLibraryA(path.c_str());
    if (!binding.module) return 0;
    for (const auto& entry : entries) {
        FARPROC address = GetProcAddress(binding.module, entry.name);
        // A missing entry point frees the library and clears every address stored so far, so no
        // half-filled binding remains behind.
        if (!address) {
            FreeLibrary(binding.module);
            binding = Binding{};
            return 0;
        }
        entry.store(binding, address);
    }
    binding.bound = 1;
    return 1;
}

template <typename Binding>
void Release(Binding& binding) {
    // Releasing an unbound binding does nothing, which makes repeated releases harmless.
    if (!binding.bound) return;
    HMODULE module = binding.module;
    // The binding is cleared before FreeLibrary, so its fields no longer hold addresses into the
    // module once that module is unloaded.
    binding = Binding{};
    if (module) FreeLibrary(module);
}

}  // namespace

int32_t BindResizeLibrary(ResizeBinding& binding) {
    return Bind(binding, "QMXV20P.dll", kResizeEntries);
}
int32_t BindColorMatchLibrary(ColorMatchBinding& binding) {
    return Bind(binding, "CMXV20P.dll", kColorMatchEntries);
}
int32_t BindImageProcessingLibrary(ImageProcessingBinding& binding) {
    return Bind(binding, "IPXV20P.dll", kImageProcessingEntries);
}

void ReleaseResizeLibrary(ResizeBinding& binding) {
    Release(binding);
}
void ReleaseColorMatchLibrary(ColorMatchBinding& binding) {
    Release(binding);
}
void ReleaseImageProcessingLibrary(ImageProcessingBinding& binding) {
    Release(binding);
}

}  // namespace filter
