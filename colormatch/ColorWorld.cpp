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

// `samples` 32-bit floats of a space that Little CMS treats as no ink space: all run 0..1.
cmsUInt32Number FloatFormat(int samples) {
    return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(samples) | BYTES_SH(4);
}

cmsHTRANSFORM Transform(cmsContext context, cmsHPROFILE from, cmsUInt32Number fromFormat,
                        cmsHPROFILE to, cmsUInt32Number toFormat) {
    return cmsCreateTransformTHR(context, from, fromFormat, to, toFormat, INTENT_PERCEPTUAL,
                                 cmsFLAGS_NOOPTIMIZE);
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
        transform_ =
            Transform(cmsGetProfileContextID(source->Lcms()), source->Lcms(),
                      FloatFormat(inSamples_), destination->Lcms(), FloatFormat(outSamples_));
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
