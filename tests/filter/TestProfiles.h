// ICC profiles for the filter module's tests, written with Little CMS 2.
#pragma once

#include <string>

namespace filter_test {

// The sRGB profile (matrix and curves).
void WriteSrgbProfile(const std::string& hostPath);
// An RGB output profile built from lookup tables only, standing for a printer profile: its
// device values are the sRGB values through a gamma of 1.4, so mid tones come out lighter.
void WriteLutPrinterProfile(const std::string& hostPath);
// A CMYK output profile built from lookup tables.
void WriteCmykProfile(const std::string& hostPath);

// The colour matching library's conversion of 8-bit RGB pixels between two profiles, done here
// with Little CMS itself: samples / 255 in floating point, perceptual intent, results
// x 255 + 0.5 truncated and limited to 0..255.
void MatchPixels(const std::string& inputProfile, const std::string& outputProfile,
                 unsigned char* pixels, size_t count);

}  // namespace filter_test
