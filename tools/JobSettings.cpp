#include "JobSettings.h"

#include <DevmodeDefaults.h>
#include <FilterEntryPoints.h>
#include <FilterInterface.h>
#include <winplat/control/sandbox.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "PrinterInstall.h"
#include "ProfileCheck.h"

namespace printhost {

namespace {

// The colour filter module as the user-interface driver binds it: by ordinal.
class FilterModule {
  public:
    FilterModule() {
        std::u16string path = winplat::control::kDriverDirectory;
        path += u"\\CFXV20P.dll";
        module_ = LoadLibraryW(path.c_str());
        if (!module_) throw std::runtime_error("the colour filter module cannot be loaded");
        if (!BindFilterEntryPoints(module_, api_)) {
            FreeLibrary(module_);
            throw std::runtime_error("the colour filter module lacks an entry point");
        }
    }
    ~FilterModule() { FreeLibrary(module_); }
    FilterModule(const FilterModule&) = delete;
    FilterModule& operator=(const FilterModule&) = delete;

    // The settings a new filter handle starts with.
    FilterSettings Defaults() {
        int16_t err = 0;
        FilterHandle* handle = api_.open(&err);
        if (!handle)
            throw std::runtime_error("the colour filter module does not open (error " +
                                     std::to_string(err) + ")");
        FilterSettings settings{};
        int32_t size = sizeof settings;
        const int32_t ok = api_.preference(handle, FILTER_PREF_GET, 0, &settings, &size, &err);
        api_.close(handle);
        api_.disposPtr(handle);
        if (ok != 1 || size != FILTER_SETTINGS_SIZE)
            throw std::runtime_error("the colour filter module hands out no settings (error " +
                                     std::to_string(err) + ")");
        return settings;
    }

  private:
    HMODULE module_ = nullptr;
    FilterEntryPoints api_{};
};

// A profile given on the command line, as the 8-bit Windows path the module reads.
void SetProfile(char (&field)[FILTER_PROFILE_PATH_SIZE], const std::string& hostPath) {
    if (hostPath.empty()) return;
    const std::string path =
        winplat::ToUtf8(winplat::ToWindowsPath(std::filesystem::absolute(hostPath).string()));
    if (path.size() >= sizeof field) throw std::runtime_error("profile path too long: " + hostPath);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, path.data(), path.size());
}

void ApplyFilterOptions(const FilterOptions& f, FilterSettings& s) {
    if (f.ColorAdjustment()) {
        s.colorAdjust = 1;
        if (f.gamma) s.gamma = *f.gamma;
        if (f.brightness) s.brightness = *f.brightness;
        if (f.contrast) s.contrast = *f.contrast;
        if (f.saturation) s.saturation = *f.saturation;
        if (f.cyanRed) s.cyanRed = *f.cyanRed;
        if (f.magentaGreen) s.magentaGreen = *f.magentaGreen;
        if (f.yellowBlue) s.yellowBlue = *f.yellowBlue;
    }
    if (f.unsharpAmount) {
        s.unsharpMask = 1;
        s.amount = *f.unsharpAmount;
        s.threshold = f.unsharpThreshold.value_or(s.threshold);  // else the module's default
    }
    if (f.colorMatching) {
        s.colorMatching = 1;
        SetProfile(s.inputProfile, f.inputProfile);
        SetProfile(s.outputProfile, f.outputProfile);
    }
}

}  // namespace

JobDevmode BuildJobDevmode(const PrintOptions& o) {
    JobDevmode record{};
    common::BuildDefaultDevmode(&record, nullptr, kPrinterName);
    record.dmPrivate.signature = kDevmodeSignature;
    DevmodePrivate& p = record.dmPrivate;
    p.orientation = o.orientation;
    p.copies = o.copies;
    p.zoom = o.zoom;
    p.rotate180 = o.rotate180 ? 1 : 0;
    p.paperCut = o.paperCut ? 1 : 0;
    p.density = o.density;
    p.tone = o.tone;
    p.trailEdgeCorrection = o.trailEdgeCorrection ? 100 : 0;
    if (o.filter.Any()) {
        FilterSettings settings = FilterModule().Defaults();
        ApplyFilterOptions(o.filter, settings);
        if (settings.colorMatching) CheckProfiles(settings);
        p.filterSettings.valid = 1;
        p.filterSettings.length = sizeof settings;
        std::memcpy(p.filterSettings.area, &settings, sizeof settings);
    }
    common::FillPublicDevmode(&record, nullptr, kPrinterName);
    return record;
}

}  // namespace printhost
