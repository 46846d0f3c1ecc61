/*
 * Loads CMXV20P.dll for the tests. The constructor installs the built module through
 * winplat::control::InstallModule and keeps the returned path. Load opens the module by that path
 * and binds fifteen SDKCM exports into the public function pointers, and the destructor frees the
 * module. Load throws std::runtime_error when the module will not load or an export is absent.
 */
#include "color_match_library.h"

#include <winplat/control/sandbox.h>

#include <stdexcept>

namespace colormatch::testing {

ColorMatchLibrary::ColorMatchLibrary()
    : path_(winplat::control::InstallModule(XV20P_MODULE_DIR "/CMXV20P.dll")) {
    Load();
}

ColorMatchLibrary::~ColorMatchLibrary() {
    FreeLibrary(module_);
}

void ColorMatchLibrary::Reload() {
    // Pointers bound before the reload belong to the freed module; Load rebinds every member, but
    // copies taken earlier must not be used afterwards.
    FreeLibrary(module_);
    Load();
}

template <typename Proc>
void ColorMatchLibrary::Bind(Proc& proc, const char* name) {
    // GetProcAddress returns a generic pointer; the cast assumes Proc matches the export's real
    // signature, and nothing checks it.
    proc = reinterpret_cast<Proc>(GetProcAddress(module_, name));
    if (!proc) throw std::runtime_error(std::string("CMXV20P.dll lacks ") + name);
}

void ColorMatchLibrary::Load() {
    module_ = LoadLibraryW(path_.c_str());
    if (!module_) throw std::runtime_error("cannot load CMXV20P.dll");
    // Bindings run in this order, so the first missing export throws and leaves every pointer
    // after it unbound.
    Bind(OpenProfile, "SDKCMOpenProfile");
    Bind(CloseProfile, "SDKCMCloseProfile");
    Bind(CreatLUT, "SDKCMCreatLUT");
    Bind(CreateColorWorld, "SDKCMCreateColorWorld");
    Bind(DisposeColorWorld, "SDKCMDisposeColorWorld");
    Bind(MatchPixelMap, "SDKCMMatchPixelMap");
    Bind(MatchPlaneMap, "SDKCMMatchPlaneMap");
    Bind(GetNumsOfInPixComp, "SDKCMGetNumsOfInPixComp");
    Bind(GetNumsOfOutPixComp, "SDKCMGetNumsOfOutPixComp");
    Bind(GetPartialProfileElement, "SDKCMGetPartialProfileElement");
    Bind(GetProfileHeader, "SDKCMGetProfileHeader");
    Bind(ConvertColorWorldToIPB, "SDKCMConvertColorWorldToIPB");
    Bind(GetTagTableInfo, "SDKCMGetTagTableInfo");
    Bind(MatchMakeIccLut, "SDKCMMatchMakeIccLut");
    Bind(MatchPixelMapIccLut, "SDKCMMatchPixelMapIccLut");
}

}  // namespace colormatch::testing
