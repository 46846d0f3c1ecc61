// Installs the colour filter module with its three libraries (and profiles) into a sandbox
// folder and loads it as the drivers do: by path, entry points by ordinal. The one fixture of
// the module for its tests, its benchmark and its fuzz target, so it reports a failure by
// throwing rather than through GoogleTest.
#pragma once

#include <windows.h>
#include <winplat/control/sandbox.h>

#include <FilterEntryPoints.h>
#include <FilterInterface.h>

#include <string>

namespace filter_test {

inline constexpr char kResizeLibrary[] = XV20P_MODULE_DIR "/QMXV20P.dll";
inline constexpr char kColorMatchLibrary[] = XV20P_MODULE_DIR "/CMXV20P.dll";
inline constexpr char kImageLibrary[] = XV20P_MODULE_DIR "/IPXV20P.dll";
// Test doubles and variants, each under its library's file name in a folder of its own.
inline constexpr char kResizeWithoutFinish[] =
    XV20P_MODULE_DIR "/variants/WithoutFinish/QMXV20P.dll";
inline constexpr char kResizeUnloadable[] = XV20P_MODULE_DIR "/variants/Unloadable/QMXV20P.dll";
inline constexpr char kFakeColorMatch[] = XV20P_MODULE_DIR "/variants/FakeColorMatch/CMXV20P.dll";
inline constexpr char kColorMatchWithoutPartialElement[] =
    XV20P_MODULE_DIR "/variants/ColorMatchWithoutPartialElement/CMXV20P.dll";
inline constexpr char kFakeImageProcessing[] =
    XV20P_MODULE_DIR "/variants/FakeImageProcessing/IPXV20P.dll";

// The built libraries installed beside the filter module, each under its own file name; an
// empty path installs nothing.
struct Libraries {
    std::string resize = kResizeLibrary;
    std::string colorMatch = kColorMatchLibrary;
    std::string imageProcessing = kImageLibrary;
};

// Writes "sRGB_IEC61966-2-1_black_scaled.icc" (sRGB), "XV20P-00.icc" (a LUT-based RGB printer
// profile), "CMYK.icc" (a LUT-based CMYK printer profile) and "Gray.icc" into the folder.
void InstallProfiles(std::u16string_view folder);

// The settings record a fresh handle of the bound module gives out with command 2.
FilterSettings DefaultSettings(const FilterEntryPoints& api);

// `s` with every stage of the page pass on: colour matching through the profiles `s` names,
// colour adjustment with a value in each of gamma, brightness, contrast, saturation and the three
// balances, and the unsharp mask with its own amount and threshold.
FilterSettings EveryStageOn(FilterSettings s);

// True while a module of that file name is loaded in the process.
bool IsLoaded(const char16_t* fileName);

// A sandbox with the filter module, its libraries and the profiles in the driver directory.
class FilterModule {
  public:
    explicit FilterModule(const Libraries& libraries = {},
                          std::u16string_view folder = winplat::control::kDriverDirectory);
    ~FilterModule();
    FilterModule(const FilterModule&) = delete;
    FilterModule& operator=(const FilterModule&) = delete;

    // Loads the module; the entry points are then in `api`. Throws std::runtime_error when the
    // module cannot be loaded or bound.
    void Load();
    // An entry point of a loaded library that is not part of the filter interface.
    template <typename F>
    static F LibraryEntry(const char16_t* library, const char* name) {
        return reinterpret_cast<F>(GetProcAddress(GetModuleHandleW(library), name));
    }
    // The module's folder as the module itself names it.
    std::string Directory() const;
    // The Windows path of a file in the module's folder, and its host path.
    std::string WindowsPath(const char* file) const;
    std::string HostPath(const char* file) const;

    winplat::control::Sandbox box;
    std::u16string folder;
    HMODULE module = nullptr;
    FilterEntryPoints api{};
};

}  // namespace filter_test
