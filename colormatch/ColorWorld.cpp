#include "ColorWorld.h"

#include <algorithm>
#include <array>
#include <new>

#include "SampleBytes.h"
#include "Spread.h"

namespace colormatch {
namespace {

// Pixels per Little CMS call: more than a row of any page, few enough to stay in cache.
constexpr size_t kChunkPixels = 8192;
// A thread is started for no fewer pixels than this: a card page goes over every core, the few
// pixels of a band or a table row stay on the calling thread.
constexpr size_t kPixelsPerWorker = 65536;
// 2^20 slots (8 MiB): room for the distinct colours of a photograph on a card, and little
// enough to be allocated with each page's colour world.
constexpr unsigned kCacheBits = 20;
// The colours of one chunk under way are found again in a table of 2^12 slots.
constexpr unsigned kUnderwayBits = 12;
// A chunk that finds fewer than 1 in kFewFound of its pixels in the colour table (a page of colours
// that do not repeat) has the next kChunksWithoutTable chunks convert without looking their
// colours up or storing them; the first chunk of a thread, which finds none, decides nothing.
constexpr size_t kFewFound = 8;
constexpr unsigned kChunksWithoutTable = 15;

const std::array<float, 256> kSampleToFloat = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Whether the two runs are one: the same samples at the same places.
bool SamePlace(const SampleRun& a, const SampleRun& b) {
    if (a.stride != b.stride) return false;
    for (int k = 0; k < std::min(a.count, b.count); ++k)
        if (a.sample[k] != b.sample[k]) return false;
    return true;
}

// The bytes from the lowest to the highest sample of `pixels` pixels of a run.
std::pair<uintptr_t, uintptr_t> Span(const SampleRun& run, size_t pixels) {
    uintptr_t low = UINTPTR_MAX, high = 0;
    for (int k = 0; k < run.count; ++k) {
        const auto base = reinterpret_cast<uintptr_t>(run.sample[k]);
        low = std::min(low, base);
        high = std::max(high, base + (pixels - 1) * run.stride + 1);
    }
    return {low, high};
}

bool Overlap(const SampleRun& a, const SampleRun& b, size_t pixels) {
    const auto [aLow, aHigh] = Span(a, pixels);
    const auto [bLow, bHigh] = Span(b, pixels);
    return aLow < bHigh && bLow < aHigh;
}

// `samples` 32-bit floats of a space that Little CMS treats as no ink space: all run 0..1.
cmsUInt32Number FloatFormat(int samples) {
    return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(samples) | BYTES_SH(4);
}

cmsHTRANSFORM Transform(cmsContext context, cmsHPROFILE from, cmsUInt32Number fromFormat,
                        cmsHPROFILE to, cmsUInt32Number toFormat,
                        cmsUInt32Number flags = cmsFLAGS_NOOPTIMIZE) {
    return cmsCreateTransformTHR(context, from, fromFormat, to, toFormat, INTENT_PERCEPTUAL, flags);
}

enum class Side { kSource, kDestination };

// Whether the profile becomes a transform on its side of a world: it is really built, from the
// device to a built-in profile of the profile's connection space, or from that space to the
// device. Only so does a profile whose header looks right but whose tables are missing or
// broken fail on its own side.
bool BuildsOnItsSide(const IccProfile* profile, Side side) {
    if (!profile || profile->Samples() == 0) return false;
    cmsHPROFILE device = profile->Lcms();
    cmsContext context = cmsGetProfileContextID(device);
    const bool xyz = cmsGetPCS(device) == cmsSigXYZData;
    cmsHPROFILE pcs =
        xyz ? cmsCreateXYZProfileTHR(context) : cmsCreateLab4ProfileTHR(context, nullptr);
    if (!pcs) return false;
    const cmsUInt32Number pcsFormat = xyz ? TYPE_XYZ_FLT : TYPE_Lab_FLT;
    const cmsUInt32Number deviceFormat = FloatFormat(profile->Samples());
    cmsHTRANSFORM built = side == Side::kSource
                              ? Transform(context, device, deviceFormat, pcs, pcsFormat)
                              : Transform(context, pcs, pcsFormat, device, deviceFormat);
    cmsCloseProfile(pcs);
    if (!built) return false;
    cmsDeleteTransform(built);
    return true;
}

}  // namespace

ColorWorld::ColorWorld(const IccProfile* source, const IccProfile* destination)
    : source_(source),
      destination_(destination),
      inSamples_(source ? source->Samples() : 0),
      outSamples_(destination ? destination->Samples() : 0) {
    if (!BuildsOnItsSide(source, Side::kSource)) {
        status_ = -1;
    } else if (!BuildsOnItsSide(destination, Side::kDestination)) {
        status_ = -2;
    } else {
        BuildTransform();
        if (!transform_) {
            status_ = -3;
            return;
        }
        if (inSamples_ == 3) cache_ = ColorCache::Create(kCacheBits);
        scratch_ = NewScratch();
    }
}

ColorWorld::~ColorWorld() {
    if (transform_) cmsDeleteTransform(transform_);
}

// The transform is built for the library's plugin, which keeps its pipeline unoptimized, as
// cmsFLAGS_NOOPTIMIZE would, and takes a copy for the cached road. Without the plugin (a library
// context that could not be made) Little CMS may have optimized it, so it is built again with
// cmsFLAGS_NOOPTIMIZE and converts alone.
void ColorWorld::BuildTransform() {
    const cmsContext context = cmsGetProfileContextID(source_->Lcms());
    {
        ColorPipeline::Taker taker;
        transform_ = Transform(context, source_->Lcms(), FloatFormat(inSamples_),
                               destination_->Lcms(), FloatFormat(outSamples_), 0);
        if (transform_ && taker.Kept()) {
            if (inSamples_ == 3) pipeline_ = taker.Take(static_cast<cmsUInt32Number>(outSamples_));
            return;
        }
    }
    if (transform_) cmsDeleteTransform(transform_);
    transform_ = Transform(context, source_->Lcms(), FloatFormat(inSamples_), destination_->Lcms(),
                           FloatFormat(outSamples_));
}

ColorWorld::Scratch ColorWorld::NewScratch() const {
    Scratch scratch;
    scratch.in.resize(kChunkPixels * static_cast<size_t>(inSamples_));
    scratch.out.resize(kChunkPixels * static_cast<size_t>(outSamples_));
    if (cache_) {
        scratch.pixelColours.resize(kChunkPixels);
        scratch.samples.resize(kChunkPixels);
        scratch.pending.resize(kChunkPixels);
        scratch.colours.resize(kChunkPixels);
        scratch.converted.resize(kChunkPixels);
        scratch.underway = ColorCache::Create(kUnderwayBits);
        if (!scratch.underway) throw std::bad_alloc();
    }
    return scratch;
}

unsigned ColorWorld::Workers(const SampleRun& source, const SampleRun& destination,
                             size_t pixels) const {
    if (pixels < 2 * kPixelsPerWorker) return 1;
    // Slices run at once, so a slice must not write where another one reads: the runs lie
    // apart, or are one run converted in place, where each pixel overwrites only itself.
    if (!SamePlace(source, destination) && Overlap(source, destination, pixels)) return 1;
    const size_t most = pixels / kPixelsPerWorker;
    return static_cast<unsigned>(std::min<size_t>(UsableCores(), most));
}

void ColorWorld::Convert(const SampleRun& source, const SampleRun& destination, size_t pixels) {
    const unsigned workers = Workers(source, destination, pixels);
    std::vector<Scratch> more;
    try {
        more.reserve(workers - 1);
        while (more.size() + 1 < workers) more.push_back(NewScratch());
    } catch (const std::bad_alloc&) {
        more.clear();
    }
    if (more.empty()) {
        ConvertRange(scratch_, source, destination, 0, pixels);
        return;
    }
    Spread(pixels, static_cast<unsigned>(more.size() + 1),
           [&](unsigned slice, size_t first, size_t count) {
               ConvertRange(slice == 0 ? scratch_ : more[slice - 1], source, destination, first,
                            count);
           });
}

void ColorWorld::ConvertRange(Scratch& scratch, const SampleRun& source,
                              const SampleRun& destination, size_t first, size_t pixels) noexcept {
    for (size_t done = 0; done < pixels; done += kChunkPixels) {
        const size_t count = std::min(kChunkPixels, pixels - done);
        if (cache_)
            ConvertChunkCached(scratch, source, destination, first + done, count);
        else
            ConvertChunk(scratch, source, destination, first + done, count);
    }
}

void ColorWorld::ConvertChunk(Scratch& scratch, const SampleRun& source,
                              const SampleRun& destination, size_t first, size_t pixels) noexcept {
    const size_t in = static_cast<size_t>(inSamples_);
    const size_t out = static_cast<size_t>(outSamples_);
    for (size_t i = 0; i < pixels; ++i) {
        const size_t at = (first + i) * source.stride;
        float* samples = &scratch.in[i * in];
        for (size_t k = 0; k < in; ++k)
            samples[k] =
                k < static_cast<size_t>(source.count) ? kSampleToFloat[source.sample[k][at]] : 0.0f;
    }
    cmsDoTransform(transform_, scratch.in.data(), scratch.out.data(),
                   static_cast<cmsUInt32Number>(pixels));
    for (size_t i = 0; i < pixels; ++i) {
        const size_t from = (first + i) * source.stride;
        const size_t to = (first + i) * destination.stride;
        const float* samples = &scratch.out[i * out];
        for (size_t k = 0; k < static_cast<size_t>(destination.count); ++k) {
            uint8_t value;
            if (k < out)
                value = ToSample(samples[k]);
            else
                value = k < static_cast<size_t>(source.count) ? source.sample[k][from] : 0;
            destination.sample[k][to] = value;
        }
    }
}

// The packed output samples of `count` colours into `packed`, which may be `colours` itself.
void ColorWorld::ConvertColours(Scratch& scratch, const uint32_t* colours, size_t count,
                                uint32_t* packed) noexcept {
    if (pipeline_) {
        pipeline_->Convert(colours, count, packed);
        return;
    }
    for (size_t c = 0; c < count; ++c)
        for (size_t k = 0; k < 3; ++k)
            scratch.in[c * 3 + k] = kSampleToFloat[(colours[c] >> 8 * k) & 0xFF];
    cmsDoTransform(transform_, scratch.in.data(), scratch.out.data(),
                   static_cast<cmsUInt32Number>(count));
    const size_t out = static_cast<size_t>(outSamples_);
    for (size_t c = 0; c < count; ++c) packed[c] = PackedSamples(&scratch.out[c * out], out);
}

// The same bytes as ConvertChunk, each colour that the cache holds taken from it and each other
// one converted once. Every pixel of the chunk is read before any is written.
void ColorWorld::ConvertChunkCached(Scratch& scratch, const SampleRun& source,
                                    const SampleRun& destination, size_t first,
                                    size_t pixels) noexcept {
    const size_t out = static_cast<size_t>(outSamples_);
    const size_t written = static_cast<size_t>(destination.count);
    // A chunk without the colour table, whose colours do not repeat, converts each pixel.
    const bool withTable = scratch.chunksWithoutTable == 0;
    if (withTable)
        scratch.underway->Clear();
    else
        --scratch.chunksWithoutTable;
    // Every pixel is read first, and the slot of its colour fetched while the others are read.
    for (size_t i = 0; i < pixels; ++i) {
        const size_t at = (first + i) * source.stride;
        const uint32_t colour = uint32_t{source.sample[0][at]} |
                                uint32_t{source.sample[1][at]} << 8 |
                                uint32_t{source.sample[2][at]} << 16;
        // Output samples beyond the destination profile's keep the pixel's input sample.
        uint32_t kept = 0;
        for (size_t k = out; k < written; ++k)
            if (k < static_cast<size_t>(source.count))
                kept |= uint32_t{source.sample[k][at]} << 8 * k;
        scratch.pixelColours[i] = colour;
        scratch.samples[i] = kept;
        if (withTable) cache_->Prefetch(colour);
    }
    ++scratch.chunks;
    auto write = [&](size_t i, uint32_t samples) {
        const size_t to = (first + i) * destination.stride;
        for (size_t k = 0; k < written; ++k)
            destination.sample[k][to] = static_cast<uint8_t>(samples >> 8 * k);
    };
    if (!withTable) {
        ConvertColours(scratch, scratch.pixelColours.data(), pixels, scratch.converted.data());
        for (size_t i = 0; i < pixels; ++i) write(i, scratch.samples[i] | scratch.converted[i]);
        return;
    }
    // The colours are looked up apart from their conversions, so that the look-ups' misses of
    // the processor's cache overlap; a colour not found waits as kNotFound.
    constexpr uint32_t kNotFound = UINT32_MAX;
    size_t foundCount = 0;
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t known;
        const bool found = cache_->Find(scratch.pixelColours[i], known);
        scratch.samples[i] |= found ? known : 0;
        scratch.pending[i] = found ? 0 : kNotFound;
        foundCount += found;
    }
    if (scratch.chunks > 1 && foundCount * kFewFound < pixels)
        scratch.chunksWithoutTable = kChunksWithoutTable;
    size_t conversions = 0;
    for (size_t i = 0; i < pixels; ++i) {
        if (scratch.pending[i] != kNotFound) continue;
        const uint32_t colour = scratch.pixelColours[i];
        scratch.pending[i] = 0;
        if (scratch.underway->Find(colour, scratch.pending[i])) continue;
        scratch.colours[conversions++] = colour;
        scratch.pending[i] = static_cast<uint32_t>(conversions);
        scratch.underway->Store(colour, scratch.pending[i]);
    }
    ConvertColours(scratch, scratch.colours.data(), conversions, scratch.converted.data());
    for (size_t c = 0; c < conversions; ++c)
        cache_->Store(scratch.colours[c], scratch.converted[c]);
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t samples = scratch.samples[i];
        if (scratch.pending[i] != 0) samples |= scratch.converted[scratch.pending[i] - 1];
        write(i, samples);
    }
}

}  // namespace colormatch
