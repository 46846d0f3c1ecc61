// A recording colour matching library for the profile tests: profiles are known by path with
// their colour space; every open and close is logged.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "LibraryBinding.h"

namespace filter_test {

inline constexpr uint32_t kRgbSpace = 0x52474220;
inline constexpr uint32_t kCmykSpace = 0x434D594B;

struct FakeProfiles {
    std::map<std::string, uint32_t> spaces;  // the profiles that open, by path
    std::vector<std::string> calls;          // "open <path>", "close"
};

// The fake that the binding's functions act on.
FakeProfiles& Profiles();
// A binding of the fake's profile functions (the rest stay null); resets the fake.
filter::ColorMatchBinding FakeProfileBinding();

}  // namespace filter_test
