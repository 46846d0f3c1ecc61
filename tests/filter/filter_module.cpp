/*
 * Prepares a sandboxed folder for the colour filter module and binds the module from it. The
 * constructor copies the module into the folder, along with each of the three libraries whose path
 * is not empty, and then writes the colour profiles. Load loads the module by its path in that
 * folder and binds its entry points into `api`; the destructor frees the module again.
 * DefaultSettings and EveryStageOn build settings records for tests, and the path helpers turn a
 * file name in the folder into its Windows form or its host form.
 */
#include "filter_module.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <filesystem>
#include <stdexcept>

#include "test_profiles.h"

namespace fs = std::filesystem;

namespace filter_test {

void InstallProfiles(std::u16string_view folder) {
    // MapPath turns the Windows folder into a host directory, and its result is dereferenced
    // directly, so the folder has to be one it can map.
    const std::string dir = *winplat::MapPath(folder);
    fs::create_directories(dir);
    colormatch::testing::WriteSrgb(dir + "/sRGB_IEC61966-2-1_black_scaled.icc");
    colormatch::testing::WritePrinterRgb(dir + "/XV20P-00.icc");
    colormatch::testing::WriteCmyk(dir + "/CMYK.icc");
    // Gray.icc is copied from the host's colour directory rather than generated. Overwriting lets
    // a second fixture on the same folder succeed instead of throwing.
    fs::copy_file("/usr/share/color/icc/Gray.icc", dir + "/Gray.icc",
                  fs::copy_options::overwrite_existing);
}

bool IsLoaded(const char16_t* fileName) {
    return GetModuleHandleW(fileName) != nullptr;
}

FilterModule::FilterModule(const Libraries& libraries, std::u16string_view folder)
    : folder(folder) {
    winplat::control::InstallModule(XV20P_MODULE_DIR "/CFXV20P.dll", folder);
    // An empty path skips that library, which lets tests see how open reacts when a library is
    // absent.
    for (const std::string& library :
         {libraries.resize, libraries.colorMatch, libraries.imageProcessing})
        if (!library.empty()) winplat::control::InstallModule(library, folder);
    InstallProfiles(folder);
}

FilterModule::~FilterModule() {
    // `module` stays null until LoadLibraryW succeeds, so a fixture that was never loaded frees
    // nothing.
    if (module) FreeLibrary(module);
}

void FilterModule::Load() {
    const std::u16string path = folder + u"\\CFXV20P.dll";
    module = LoadLibraryW(path.c_str());
    if (!module) throw std::runtime_error("the colour filter module cannot be loaded");
    // If binding fails, `module` is already set, so the destructor still frees it.
    if (!BindFilterEntryPoints(module, api))
        throw std::runtime_error("the colour filter module cannot be bound");
}

std::string FilterModule::Directory() const {
    return winplat::ToUtf8(folder);
}

std::string FilterModule::WindowsPath(const char* file) const {
    return Directory() + "\\" + file;
}

// Opens a throwaway handle only to read its record with FILTER_PREF_GET. The handle is then closed
// and its memory handed back through disposPtr. Neither `err` nor the return values are checked.
FilterSettings DefaultSettings(const FilterEntryPoints& api) {
    int16_t err = 0;
    FilterHandle* h = api.open(&err);
    FilterSettings s{};
    // `size` tells preference how large the caller's record is.
    int32_t size = sizeof s;
    api.preference(h, FILTER_PREF_GET, 0, &s, &size, &err);
    api.close(h);
    api.disposPtr(h);
    return s;
}

FilterSettings EveryStageOn(FilterSettings s) {
    s.colorMatching = 1;
    s.colorAdjust = 1;
    s.unsharpMask = 1;
    s.gamma = 140;
    s.brightness = 5;
    s.contrast = 8;
    s.saturation = 6;
    s.cyanRed = 4;
    s.magentaGreen = -3;
    s.yellowBlue = 7;
    s.amount = 200;
    s.threshold = 4;
    return s;
}

std::string FilterModule::HostPath(const char* file) const {
    // Tests use the host path to place files the module will later look for, such as a file that
    // is not a library.
    return *winplat::MapPath(WindowsPath(file));
}

}  // namespace filter_test
