#include "ProfileCheck.h"

#include <lcms2.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace printhost {
namespace {

namespace fs = std::filesystem;

using Profile = std::unique_ptr<void, cmsBool (*)(cmsHPROFILE)>;

// The host path of a profile field: a terminated Windows path of 8-bit characters.
std::string HostPath(const char (&field)[FILTER_PROFILE_PATH_SIZE]) {
    const std::string windows(field, strnlen(field, sizeof field));
    if (windows.empty()) throw std::runtime_error("colour matching names no profile");
    const std::optional<std::string> host = winplat::MapPath(windows);
    if (!host) throw std::runtime_error(windows + ": not a path of this system");
    return *host;
}

Profile Open(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) throw std::runtime_error(path + ": no such profile");
    if (!fs::is_regular_file(status)) throw std::runtime_error(path + ": not a file");
    Profile profile(cmsOpenProfileFromFile(path.c_str(), "r"), cmsCloseProfile);
    if (!profile) {
        // lcms says nothing about why; a file that cannot be read says so itself.
        if (FILE* f = std::fopen(path.c_str(), "rb"))
            std::fclose(f);
        else
            throw std::runtime_error(path + ": " + std::strerror(errno));
        throw std::runtime_error(path + ": not an ICC profile");
    }
    if (cmsGetColorSpace(profile.get()) != cmsSigRgbData)
        throw std::runtime_error(path + ": not an RGB profile");
    return profile;
}

}  // namespace

void CheckProfileFile(const std::string& hostPath) {
    // The profile dialog's file chooser takes a path of at most its field's size, terminated.
    const std::string windows =
        winplat::ToUtf8(winplat::ToWindowsPath(fs::absolute(hostPath).string()));
    constexpr size_t kLongest = FILTER_PROFILE_PATH_SIZE - 1;
    if (windows.size() > kLongest)
        throw std::runtime_error(
            hostPath + ": its path " + windows + " is " + std::to_string(windows.size()) +
            " characters long, and the profile dialog takes at most " + std::to_string(kLongest));
    Open(hostPath);
}

void CheckProfiles(const FilterSettings& settings) {
    const std::string inputPath = HostPath(settings.inputProfile);
    const std::string outputPath = HostPath(settings.outputProfile);
    const Profile input = Open(inputPath);
    const Profile output = Open(outputPath);
    // The module hands intents 1 and 2 to the colour world as they are, the others as 0.
    const int16_t intent = settings.renderingIntent;
    cmsHTRANSFORM world = cmsCreateTransform(input.get(), TYPE_RGB_8, output.get(), TYPE_RGB_8,
                                             intent == 1 || intent == 2 ? intent : 0, 0);
    if (!world)
        throw std::runtime_error(inputPath + " and " + outputPath +
                                 ": no colour world can be built from these profiles");
    cmsDeleteTransform(world);
}

}  // namespace printhost
