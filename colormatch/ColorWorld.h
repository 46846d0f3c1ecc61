// The colour world: the transform from a source to a destination profile.
#pragma once

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ColorCache.h"
#include "ColorPipeline.h"
#include "IccProfile.h"
#include "SampleRun.h"

namespace colormatch {

// Converts 8-bit samples from the source profile's device space to the destination's, through
// Little CMS in floating point with every device space running 0..1, perceptual intent. The
// conversion of a colour depends on nothing but the colour, so a world with three input samples
// keeps the colours it converted and converts a colour met again only once (except where the
// colours of a run stop repeating, when it stops keeping them for a while), and a large run is
// spread over the cores: the bytes are the same either way.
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
    // The working memory of one chunk of pixels, one set for each thread converting at once.
    struct Scratch {
        std::vector<float> in;   // the input samples of the pixels to convert
        std::vector<float> out;  // and their output samples
        // For the cached road, by pixel of the chunk: its colour, its output samples a byte
        // each, and the conversion (counted from 1) that gives those not known yet, 0 for none.
        std::vector<uint32_t> pixelColours;
        std::vector<uint32_t> samples;
        std::vector<uint32_t> pending;
        // The chunk's conversions: the colour of each and the samples it gives (in a chunk
        // without the colour table, those of each pixel), and the conversion of each colour, so
        // that a colour met twice in a chunk converts once.
        std::vector<uint32_t> colours;
        std::vector<uint32_t> converted;
        std::unique_ptr<ColorCache> underway;
        // The chunks converted, and how many of the next ones go without the world's colour
        // table, because the last one that used it found too few of its colours there.
        size_t chunks = 0;
        unsigned chunksWithoutTable = 0;
    };

    Scratch NewScratch() const;
    void BuildTransform();
    // How many threads convert `pixels` pixels from `source` to `destination` at once.
    unsigned Workers(const SampleRun& source, const SampleRun& destination, size_t pixels) const;
    void ConvertRange(Scratch& scratch, const SampleRun& source, const SampleRun& destination,
                      size_t first, size_t pixels) noexcept;
    void ConvertChunk(Scratch& scratch, const SampleRun& source, const SampleRun& destination,
                      size_t first, size_t pixels) noexcept;
    void ConvertColours(Scratch& scratch, const uint32_t* colours, size_t count,
                        uint32_t* packed) noexcept;
    void ConvertChunkCached(Scratch& scratch, const SampleRun& source, const SampleRun& destination,
                            size_t first, size_t pixels) noexcept;

    const IccProfile* source_;
    const IccProfile* destination_;
    int inSamples_;
    int outSamples_;
    int32_t status_ = 0;
    cmsHTRANSFORM transform_ = nullptr;
    std::unique_ptr<ColorCache> cache_;  // the colours converted; null unless 3 input samples
    // The transform's pipeline for the colours of the cached road; null: the transform converts
    std::unique_ptr<ColorPipeline> pipeline_;
    Scratch scratch_;  // the calling thread's
};

}  // namespace colormatch
