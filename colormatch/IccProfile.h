// An opened ICC profile.
#pragma once

#include <lcms2.h>

#include <memory>
#include <string_view>

#include "ColorMatch.h"

namespace colormatch {

// A Little CMS profile, whose file stays open while the profile lives, with the 128-byte header
// as the file holds it.
class IccProfile {
  public:
    // Opens the profile at a Windows path into the Little CMS context; null when the path names
    // no place or no regular file (a FIFO or device is never waited on), the file cannot be read
    // or Little CMS cannot parse it.
    static std::unique_ptr<IccProfile> Open(std::string_view windowsPath, cmsContext context);
    ~IccProfile();
    IccProfile(const IccProfile&) = delete;
    IccProfile& operator=(const IccProfile&) = delete;

    cmsHPROFILE Lcms() const { return profile_; }
    const ProfileHeader& Header() const { return header_; }
    // The sample count of the profile's data colour space (0 when unknown).
    int Samples() const;

  private:
    IccProfile(cmsHPROFILE profile, const ProfileHeader& header)
        : profile_(profile), header_(header) {}

    cmsHPROFILE profile_;
    ProfileHeader header_;
};

}  // namespace colormatch
