// The colour world: the transform from a source to a destination profile.
#pragma once

#include <lcms2.h>

#include <cstdint>
#include <vector>

#include "IccProfile.h"
#include "SampleRun.h"

namespace colormatch {

// Converts 8-bit samples from the source profile's device space to the destination's, through
// Little CMS in floating point with every device space running 0..1, perceptual intent.
class ColorWorld {
  public:
    // Builds the transform between the profiles (which the caller keeps alive; either may be
    // null, which fails like a profile that cannot become a transform). Status() tells how
    // far it got.
    ColorWorld(const IccProfile* source, const IccProfile* destination);
    ~ColorWorld();
    ColorWorld(const ColorWorld&) = delete;
    ColorWorld& operator=(const ColorWorld&) = delete;

    // 0 when the transform exists; else -1 (the source cannot become a transform to its
    // connection space), -2 (the destination cannot become one from its connection space) or
    // -3 (both sides can, but not the transform joining them).
    int32_t Status() const { return status_; }
    const IccProfile* Source() const { return source_; }
    const IccProfile* Destination() const { return destination_; }
    // The profiles' sample counts, 0 for a missing profile.
    int InSamples() const { return inSamples_; }
    int OutSamples() const { return outSamples_; }

    // Converts `pixels` pixels from `source` to `destination` (Status() must be 0). Each pixel is
    // read as sample / 255, converted, clamped to 0..1 and written as trunc(v x 255 + 0.5); an
    // output sample beyond the destination profile's count keeps the pixel's input sample (0
    // when the source has none). The two runs may be the same memory when the destination
    // pixel is no wider than the source pixel: a pixel is read before it is written.
    void Convert(const SampleRun& source, const SampleRun& destination, size_t pixels);

  private:
    void ConvertChunk(const SampleRun& source, const SampleRun& destination, size_t first,
                      size_t pixels);

    const IccProfile* source_;
    const IccProfile* destination_;
    int inSamples_;
    int outSamples_;
    int32_t status_ = 0;
    cmsHTRANSFORM transform_ = nullptr;
    std::vector<float> in_;  // one chunk of input samples
    std::vector<float> out_;
};

}  // namespace colormatch
