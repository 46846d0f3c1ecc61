// A fresh sandbox with CMXV20P.dll loaded, and the profiles that the tests convert with.
#pragma once

#include <gtest/gtest.h>
#include <winplat/control/sandbox.h>

#include <string>
#include <vector>

#include "color_match_library.h"
#include "reference.h"
#include "test_profiles.h"

namespace colormatch::testing {

// Debian's profiles, reached through the host drive.
inline constexpr char kDebianSrgb[] = "Z:\\usr\\share\\color\\icc\\sRGB.icc";
inline constexpr char kDebianAdobeRgb[] =
    "Z:\\usr\\share\\color\\icc\\compatibleWithAdobeRGB1998.icc";
inline constexpr char kDebianGray[] = "Z:\\usr\\share\\color\\icc\\Gray.icc";
inline constexpr char kDebianLab[] = "Z:\\usr\\share\\color\\icc\\ITULab.icc";

using ProfileWriter = void (*)(const std::string& hostPath);

class ColorMatchTest : public ::testing::Test {
  protected:
    // The Windows path of a generated profile in C:\profiles (written on first use) by its file
    // name; any other name is taken as a Windows path already.
    std::string Profile(const std::string& name);
    std::string Srgb() { return Profile("sRGB.icc"); }
    std::string Printer() { return Profile("XV20P-00.icc"); }
    std::string Cmyk() { return Profile("CMYK.icc"); }
    std::string WideGamut() { return Profile("WideGamut.icc"); }
    // Writes a profile into C:\profiles and returns its Windows path.
    std::string Place(const std::string& name, ProfileWriter write);

    std::string HostPath(const std::string& windowsPath) const;
    // Opens a profile that must open.
    ProfileHandle Open(const std::string& windowsPath);
    // Builds the colour world from two paths the way the colour filter does: open both, create,
    // close both. Returns the world's handle.
    ColorWorldHandle World(const std::string& source, const std::string& destination,
                           int32_t intent = 0);
    // Converts pixels of `components` bytes through the colour world with one pixel map.
    std::vector<uint8_t> Match(std::vector<uint8_t> pixels, int32_t inComponents,
                               int32_t outComponents);

    winplat::control::Sandbox box;
    ColorMatchLibrary cm;
};

// Every grey, a coarse grid of the cube and a fixed scatter of colours, `samples` per pixel.
std::vector<uint8_t> TestPixels(int samples);

// The file descriptors of this process that hold a host file open.
int OpenDescriptors(const std::string& hostPath);

}  // namespace colormatch::testing
