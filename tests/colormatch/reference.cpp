/*
 * Builds a floating-point, perceptual Little CMS transform between two profile files and runs it
 * over 8-bit pixels one at a time, giving the bytes that the tests expect the library to produce.
 * Samples go in as bytes divided by 255. Each output float passes through ToSample, which clamps
 * it and rounds it back to a byte. The context from CreateMultilinearReferenceContext is created
 * first and deleted last: after the transform on success, and before the throw when no transform
 * could be made.
 */
#include "reference.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "multilinear_reference.h"

namespace colormatch::testing {
namespace {

uint8_t ToSample(float v) {
    v = std::isnan(v) ? 0.0f : std::fmin(std::fmax(v, 0.0f), 1.0f);
    return static_cast<uint8_t>(std::trunc(static_cast<double>(v) * 255.0 + 0.5));
}

}  // namespace

std::vector<uint8_t> ReferenceMatch(const std::string& sourcePath,
                                    const std::string& destinationPath,
                                    const std::vector<uint8_t>& pixels, int inSamples,
                                    int outSamples) {
    // Both profiles are opened in this context, so the transform built from them works in it too.
    // That is why the context must outlive the transform.
    cmsContext context = CreateMultilinearReferenceContext();
    cmsHPROFILE source = cmsOpenProfileFromFileTHR(context, sourcePath.c_str(), "r");
    cmsHPROFILE destination = cmsOpenProfileFromFileTHR(context, destinationPath.c_str(), "r");
    auto format = [](int samples) {
        // The format is 32-bit floats, and PT_ANY keeps the colour space of the format from being
        // checked against the profile's. The channel count is whatever the caller passes.
        return FLOAT_SH(1) | COLORSPACE_SH(PT_ANY) | CHANNELS_SH(samples) | BYTES_SH(4);
    };
    // With cmsFLAGS_NOOPTIMIZE, Little CMS evaluates the profiles' pipelines as they are, instead
    // of replacing them with a precalculated table. A missing profile gives a null transform
    // rather than a call with null handles.
    cmsHTRANSFORM transform =
        source && destination
            ? cmsCreateTransform(source, format(inSamples), destination, format(outSamples),
                                 INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE)
            : nullptr;
    // The profiles can be closed as soon as the transform exists.
    if (source) cmsCloseProfile(source);
    if (destination) cmsCloseProfile(destination);
    if (!transform) {
        cmsDeleteContext(context);
        throw std::runtime_error("no reference transform");
    }

    const size_t in = static_cast<size_t>(inSamples);
    const size_t out = static_cast<size_t>(outSamples);
    // Integer division drops any trailing bytes that do not make a whole pixel, so they get no
    // output.
    const size_t count = pixels.size() / in;
    std::vector<uint8_t> result(count * out);
    // One pixel per call, as a plain colour management loop would do it; a large run (the whole
    // cube of colours) goes over every core, a slice a thread.
    const auto convert = [&](size_t first, size_t end) {
        // The buffers are sized for the largest channel count; entries past `in` and `out` stay 0.
        float from[cmsMAXCHANNELS] = {}, to[cmsMAXCHANNELS] = {};
        for (size_t i = first; i < end; ++i) {
            for (size_t k = 0; k < in; ++k)
                from[k] = static_cast<float>(pixels[i * in + k]) / 255.0f;
            cmsDoTransform(transform, from, to, 1);
            for (size_t k = 0; k < out; ++k) result[i * out + k] = ToSample(to[k]);
        }
    };
    // Fewer than 65536 pixels run on this thread alone. hardware_concurrency may report 0, hence
    // the max with 1. With count 100000 and 4 threads, the helpers take 25000..50000, 50000..75000
    // and 75000..100000, and this thread takes 0..25000, so every slice writes its own part of
    // `result`.
    const size_t threads = count < 65536 ? 1 : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> others;
    for (size_t t = 1; t < threads; ++t)
        others.emplace_back(convert, count * t / threads, count * (t + 1) / threads);
    convert(0, count / threads);
    for (std::thread& t : others) t.join();
    cmsDeleteTransform(transform);
    cmsDeleteContext(context);
    return result;
}

}  // namespace colormatch::testing
