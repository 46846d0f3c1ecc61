/*
 * A fake colour matching library whose open, header and close functions act on one shared
 * FakeProfiles record. Open logs the path and succeeds only for paths listed in its spaces map.
 * The header reports that path's colour space, and close logs the call and clears the handle.
 * Building the binding resets the record, so tests fill the map afterwards.
 */
#include "fake_profiles.h"

namespace filter_test {
namespace {

FakeProfiles fake;

// A handle names its profile's colour space.
struct Opened {
    uint32_t space;
};
// Every handle points at this one object, so each open changes the space seen through any handle
// still held.
Opened opened;

}  // namespace

FakeProfiles& Profiles() {
    return fake;
}

filter::ColorMatchBinding FakeProfileBinding() {
    fake = {};
    filter::ColorMatchBinding b{};
    b.bound = 1;
    b.SDKCMOpenProfile = [](const char* path, ProfileHandle* profile) -> int32_t {
        fake.calls.push_back(std::string("open ") + path);
        const auto found = fake.spaces.find(path);
        // A nonzero result with the handle left untouched stands for a profile that does not open.
        if (found == fake.spaces.end()) return 1;
        opened.space = found->second;
        *profile = reinterpret_cast<ProfileHandle>(&opened);
        return 0;
    };
    b.SDKCMGetProfileHeader = [](const ProfileHandle* profile, ProfileHeader* header) {
        *header = {};
        // Every other header field stays zero.
        header->colorSpace = reinterpret_cast<const Opened*>(*profile)->space;
    };
    b.SDKCMCloseProfile = [](ProfileHandle* profile) {
        fake.calls.push_back("close");
        *profile = nullptr;
    };
    return b;
}

}  // namespace filter_test
