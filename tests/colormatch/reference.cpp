#include "reference.h"

#include <lcms2.h>

#include <cmath>
#include <stdexcept>

#include "multilinear_reference.h"

namespace colormatch::testing {

std::vector<uint8_t> ReferenceMatch(const std::string& sourcePath,
                                    const std::string& destinationPath,
                                    const std::vector<uint8_t>& pixels, int inSamples,
                                    int outSamples) {
    cmsContext context = CreateMultilinearReferenceContext();
    cmsHPROFILE source = cmsOpenProfileFromFileTHR(context, sourcePath.c_str(), "r");
    cmsHPROFILE destination = cmsOpenProfileFromFileTHR(context, destinationPath.c_str(), "r");
    auto format = [](int samples) {
        return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(samples) | BYTES_SH(4);
    };
    cmsHTRANSFORM transform =
        source && destination
            ? cmsCreateTransform(source, format(inSamples), destination, format(outSamples),
                                 INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE)
            : nullptr;
    if (source) cmsCloseProfile(source);
    if (destination) cmsCloseProfile(destination);
    if (!transform) {
        cmsDeleteContext(context);
        throw std::runtime_error("no reference transform");
    }

    size_t count = pixels.size() / static_cast<size_t>(inSamples);
    std::vector<float> in(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) in[i] = static_cast<float>(pixels[i]) / 255.0f;
    std::vector<float> out(count * static_cast<size_t>(outSamples));
    // One pixel per call, as a plain colour management loop would do it.
    for (size_t i = 0; i < count; ++i)
        cmsDoTransform(transform, &in[i * inSamples], &out[i * outSamples], 1);
    cmsDeleteTransform(transform);
    cmsDeleteContext(context);

    std::vector<uint8_t> result(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        float v = std::isnan(out[i]) ? 0.0f : std::fmin(std::fmax(out[i], 0.0f), 1.0f);
        result[i] = static_cast<uint8_t>(std::trunc(static_cast<double>(v) * 255.0 + 0.5));
    }
    return result;
}

}  // namespace colormatch::testing
