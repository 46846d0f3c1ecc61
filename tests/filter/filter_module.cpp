#include "filter_module.h"

#include <gtest/gtest.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <filesystem>

#include "test_profiles.h"

namespace fs = std::filesystem;

namespace filter_test {

void InstallProfiles(std::u16string_view folder) {
    const std::string dir = *winplat::MapPath(folder);
    fs::create_directories(dir);
    colormatch::testing::WriteSrgb(dir + "/sRGB_IEC61966-2-1_black_scaled.icc");
    colormatch::testing::WritePrinterRgb(dir + "/XV20P-00.icc");
    colormatch::testing::WriteCmyk(dir + "/CMYK.icc");
    fs::copy_file("/usr/share/color/icc/Gray.icc", dir + "/Gray.icc",
                  fs::copy_options::overwrite_existing);
}

bool IsLoaded(const char16_t* fileName) {
    return GetModuleHandleW(fileName) != nullptr;
}

FilterModule::FilterModule(const Libraries& libraries, std::u16string_view folder)
    : folder(folder) {
    winplat::testing::InstallModule(XV20P_MODULE_DIR "/CFXV20P.dll", folder);
    for (const std::string& library :
         {libraries.resize, libraries.colorMatch, libraries.imageProcessing})
        if (!library.empty()) winplat::testing::InstallModule(library, folder);
    InstallProfiles(folder);
}

FilterModule::~FilterModule() {
    if (module) FreeLibrary(module);
}

void FilterModule::Load() {
    const std::u16string path = folder + u"\\CFXV20P.dll";
    module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(BindFilterEntryPoints(module, api));
}

std::string FilterModule::Directory() const {
    return winplat::ToUtf8(folder);
}

std::string FilterModule::WindowsPath(const char* file) const {
    return Directory() + "\\" + file;
}

std::string FilterModule::HostPath(const char* file) const {
    return *winplat::MapPath(WindowsPath(file));
}

OpenHandle::OpenHandle(const FilterEntryPoints& api) : api_(api) {
    int16_t err = -1;
    handle_ = api.open(&err);
    EXPECT_NE(handle_, nullptr);
    EXPECT_EQ(err, FILTER_OK);
}

OpenHandle::~OpenHandle() {
    api_.close(handle_);
    api_.disposPtr(handle_);
}

FilterSettings OpenHandle::Settings() const {
    FilterSettings s{};
    int32_t size = sizeof s;
    EXPECT_EQ(api_.preference(handle_, FILTER_PREF_GET, 0, &s, &size, nullptr), 1);
    return s;
}

bool OpenHandle::SetSettings(FilterSettings settings) const {
    settings.recordSize = FILTER_SETTINGS_SIZE;
    settings.recordTag = FILTER_SETTINGS_TAG;
    int32_t size = sizeof settings;
    return api_.preference(handle_, FILTER_PREF_SET, 0, &settings, &size, nullptr) == 1;
}

}  // namespace filter_test
