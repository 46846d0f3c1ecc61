// What Little CMS makes of 8-bit samples: its floating-point transform of the same pixels,
// perceptual, every device space 0..1, results clamped and rounded to 8 bits, with the tables of
// the profiles interpolated multilinearly by the tests' own interpolation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace colormatch::testing {

// Converts pixels of `inSamples` bytes from the source to the destination profile (host
// paths), one pixel per call, and returns pixels of `outSamples` bytes. A large run goes over
// every core.
std::vector<uint8_t> ReferenceMatch(const std::string& sourcePath,
                                    const std::string& destinationPath,
                                    const std::vector<uint8_t>& pixels, int inSamples,
                                    int outSamples);

}  // namespace colormatch::testing
