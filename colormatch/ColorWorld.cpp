#include "ColorWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colormatch {
namespace {

// Pixels per Little CMS call: more than a row of any page, few enough to stay in cache.
constexpr size_t kChunkPixels = 8192;

const std::array<float, 256> kSampleToFloat = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<float>(i) / 255.0f;
    return table;
}();

// Out-of-range results (Little CMS floats are unbounded) are clamped; NaN counts as 0.
uint8_t ToSample(float value) {
    if (!(value > 0.0f)) return 0;
    if (value > 1.0f) value = 1.0f;
    return static_cast<uint8_t>(std::trunc(static_cast<double>(value) * 255.0 + 0.5));
}

bool IsDeviceSpaceWithCurves(uint32_t space) {
    return space == cmsSigRgbData || space == cmsSigGrayData;
}

// A source becomes a transform through a device-to-PCS table, or, for RGB and grey, through
// its colorants and curves.
bool CanBeSource(const IccProfile* p) {
    if (!p || p->Samples() == 0) return false;
    return IsDeviceSpaceWithCurves(p->Header().colorSpace) || cmsIsTag(p->Lcms(), cmsSigDToB0Tag) ||
           cmsIsTag(p->Lcms(), cmsSigAToB0Tag);
}

// A destination the same way with a PCS-to-device table; a device link is no destination.
bool CanBeDestination(const IccProfile* p) {
    if (!p || p->Samples() == 0 || p->Header().deviceClass == cmsSigLinkClass) return false;
    return IsDeviceSpaceWithCurves(p->Header().colorSpace) || cmsIsTag(p->Lcms(), cmsSigBToD0Tag) ||
           cmsIsTag(p->Lcms(), cmsSigBToA0Tag);
}

// `samples` 32-bit floats of a space that Little CMS treats as no ink space: all run 0..1.
cmsUInt32Number FloatFormat(int samples) {
    return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(samples) | BYTES_SH(4);
}

}  // namespace

ColorWorld::ColorWorld(const IccProfile* source, const IccProfile* destination)
    : source_(source),
      destination_(destination),
      inSamples_(source ? source->Samples() : 0),
      outSamples_(destination ? destination->Samples() : 0) {
    if (!CanBeSource(source)) {
        status_ = -1;
    } else if (!CanBeDestination(destination)) {
        status_ = -2;
    } else {
        transform_ =
            cmsCreateTransform(source->Lcms(), FloatFormat(inSamples_), destination->Lcms(),
                               FloatFormat(outSamples_), INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);
        if (!transform_) {
            status_ = -3;
            return;
        }
        in_.resize(kChunkPixels * static_cast<size_t>(inSamples_));
        out_.resize(kChunkPixels * static_cast<size_t>(outSamples_));
    }
}

ColorWorld::~ColorWorld() {
    if (transform_) cmsDeleteTransform(transform_);
}

void ColorWorld::Convert(const SampleRun& source, const SampleRun& destination, size_t pixels) {
    for (size_t first = 0; first < pixels; first += kChunkPixels)
        ConvertChunk(source, destination, first, std::min(kChunkPixels, pixels - first));
}

void ColorWorld::ConvertChunk(const SampleRun& source, const SampleRun& destination, size_t first,
                              size_t pixels) {
    const size_t in = static_cast<size_t>(inSamples_);
    const size_t out = static_cast<size_t>(outSamples_);
    for (size_t i = 0; i < pixels; ++i) {
        const size_t at = (first + i) * source.stride;
        float* samples = &in_[i * in];
        for (size_t k = 0; k < in; ++k)
            samples[k] =
                k < static_cast<size_t>(source.count) ? kSampleToFloat[source.sample[k][at]] : 0.0f;
    }
    cmsDoTransform(transform_, in_.data(), out_.data(), static_cast<cmsUInt32Number>(pixels));
    for (size_t i = 0; i < pixels; ++i) {
        const size_t from = (first + i) * source.stride;
        const size_t to = (first + i) * destination.stride;
        const float* samples = &out_[i * out];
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

}  // namespace colormatch
