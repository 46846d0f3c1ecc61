/*
 * Writes ICC profiles for the filter tests and converts pixels between two saved profiles with
 * Little CMS. The sRGB profile is written as the library builds it. The printer and CMYK profiles
 * are v4 output profiles whose AToB0 and BToA0 tags are 17-point tables, filled by samplers that
 * reach Lab through a pair of sRGB transforms passed as a Transforms cargo. WriteLutProfile
 * creates those transforms, samples both tables while they exist, deletes them, and then hands the
 * profile to Save, which closes it. MatchPixels opens two profiles from disk and runs one RGB
 * float transform over the pixels in place.
 */
#include "TestProfiles.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace filter_test {
namespace {

// Device values are sRGB values raised to 1 / 1.4, so an sRGB 0.5 becomes about 0.61 of full
// scale, which is why mid tones come out lighter.
constexpr double kPrinterGamma = 1.4;
// This is the number of nodes on each input axis of a table: 17^3 = 4913 samples for three inputs
// and 17^4 = 83521 for four.
constexpr int kGridPoints = 17;

// The profile is closed only after a successful save, so callers must not use the handle
// afterwards; a null profile or a failed write throws instead.
void Save(cmsHPROFILE profile, const std::string& path) {
    if (!profile || !cmsSaveProfileToFile(profile, path.c_str()))
        throw std::runtime_error("cannot write profile " + path);
    cmsCloseProfile(profile);
}

struct Transforms {
    cmsHTRANSFORM forward;  // device to Lab
    cmsHTRANSFORM inverse;  // Lab to device
};

// Lab (16-bit encoding) to printer RGB: sRGB values lifted by the printer gamma.
cmsInt32Number LabToPrinter(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    auto* t = static_cast<Transforms*>(cargo);
    cmsFloat64Number lab[3];
    // cmsCIELab is three doubles, so the decoded L, a and b land straight in the array the inverse
    // transform reads.
    cmsLabEncoded2Float(reinterpret_cast<cmsCIELab*>(lab), in);
    cmsFloat64Number rgb[3];
    cmsDoTransform(t->inverse, lab, rgb, 1);
    for (int c = 0; c < 3; ++c) {
        // Lab outside the sRGB gamut can give channels outside 0..1, and pow of a negative base is
        // NaN, so each channel is clamped before the lift.
        double v = std::clamp(rgb[c], 0.0, 1.0);
        out[c] = static_cast<cmsUInt16Number>(std::lround(std::pow(v, 1 / kPrinterGamma) * 65535));
    }
    return TRUE;
}

cmsInt32Number PrinterToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    auto* t = static_cast<Transforms*>(cargo);
    cmsFloat64Number rgb[3];
    // This undoes LabToPrinter's lift: a device value of 0.61 goes back to about 0.5 before the
    // forward transform to Lab.
    for (int c = 0; c < 3; ++c) rgb[c] = std::pow(in[c] / 65535.0, kPrinterGamma);
    cmsCIELab lab;
    cmsDoTransform(t->forward, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

// CMYK from Lab and back, through sRGB with a plain grey component replacement.
cmsInt32Number LabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    auto* t = static_cast<Transforms*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    cmsFloat64Number rgb[3];
    cmsDoTransform(t->inverse, &lab, rgb, 1);
    // Cyan, magenta and yellow are one minus the clamped red, green and blue.
    double c = 1 - std::clamp(rgb[0], 0.0, 1.0), m = 1 - std::clamp(rgb[1], 0.0, 1.0),
           y = 1 - std::clamp(rgb[2], 0.0, 1.0);
    // Grey component replacement moves the part the three inks share into black: sRGB (0.2, 0.5,
    // 0.8) gives c, m, y = 0.8, 0.5, 0.2, so k = 0.2 and the output is (0.6, 0.3, 0, 0.2).
    double k = std::min({c, m, y});
    for (double v : {c - k, m - k, y - k, k}) *out++ = static_cast<cmsUInt16Number>(v * 65535);
    return TRUE;
}

cmsInt32Number CmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    auto* t = static_cast<Transforms*>(cargo);
    const double k = in[3] / 65535.0;
    cmsFloat64Number rgb[3];
    // Black is added back to each ink before taking one minus the sum: (0.6, 0.3, 0, 0.2) gives
    // sRGB (0.2, 0.5, 0.8), and any sum above one clamps to 0.
    for (int c = 0; c < 3; ++c) rgb[c] = std::clamp(1 - (in[c] / 65535.0 + k), 0.0, 1.0);
    cmsCIELab lab;
    cmsDoTransform(t->forward, rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

cmsPipeline* SampledPipeline(int inputs, int outputs, cmsSAMPLER16 sampler, Transforms& t) {
    // Identity curves around the table: the form a lutAtoBType tag can hold.
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, inputs, outputs);
    // Sampling happens here, at once, calling the sampler for every grid node with t as cargo, so
    // the transforms in t need to exist only during this call.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, kGridPoints, inputs, outputs, nullptr);
    cmsStageSampleCLut16bit(clut, sampler, &t, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, inputs, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, outputs, nullptr));
    return pipeline;
}

// An output profile whose AToB0 and BToA0 are sampled lookup tables.
void WriteLutProfile(const std::string& path, cmsColorSpaceSignature space, int channels,
                     cmsSAMPLER16 toLab, cmsSAMPLER16 fromLab) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Both directions use perceptual intent between sRGB and a v4 Lab profile; the device-to-Lab
    // samplers read forward and the Lab-to-device samplers read inverse.
    Transforms t{cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0),
                 cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0)};

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, cmsSigLabData);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "filter test profile");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    // The media white point is set to D50, the PCS illuminant.
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());

    // AToB0 takes the device channels to three Lab channels, and BToA0 takes Lab back to the
    // device channels.
    cmsPipeline* a2b = SampledPipeline(channels, 3, toLab, t);
    cmsPipeline* b2a = SampledPipeline(3, channels, fromLab, t);
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigBToA0Tag, b2a);
    // cmsWriteTag keeps its own copy, so the local pipelines are freed straight after.
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);

    // The transforms are deleted only now, after both tables have been sampled through them.
    cmsDeleteTransform(t.forward);
    cmsDeleteTransform(t.inverse);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
    // Save writes the profile and closes it.
    Save(profile, path);
}

}  // namespace

void WriteSrgbProfile(const std::string& hostPath) {
    Save(cmsCreate_sRGBProfile(), hostPath);
}

void WriteLutPrinterProfile(const std::string& hostPath) {
    // This is a three-channel RGB device: PrinterToLab fills AToB0 and LabToPrinter fills BToA0.
    WriteLutProfile(hostPath, cmsSigRgbData, 3, PrinterToLab, LabToPrinter);
}

void WriteCmykProfile(const std::string& hostPath) {
    // This is a four-channel device whose samplers go from CMYK to Lab through sRGB and back.
    WriteLutProfile(hostPath, cmsSigCmykData, 4, CmykToLab, LabToCmyk);
}

void MatchPixels(const std::string& inputProfile, const std::string& outputProfile,
                 unsigned char* pixels, size_t count) {
    // Both paths are read as ICC files, and a failure to open either one throws.
    cmsHPROFILE in = cmsOpenProfileFromFile(inputProfile.c_str(), "r");
    cmsHPROFILE out = cmsOpenProfileFromFile(outputProfile.c_str(), "r");
    if (!in || !out) throw std::runtime_error("cannot open the test profiles");
    cmsHTRANSFORM transform =
        cmsCreateTransform(in, TYPE_RGB_FLT, out, TYPE_RGB_FLT, INTENT_PERCEPTUAL, 0);
    // count is in pixels, with three bytes for each pixel.
    std::vector<float> samples(3 * count);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = pixels[i] / 255.0f;
    cmsDoTransform(transform, samples.data(), samples.data(), static_cast<cmsUInt32Number>(count));
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN becomes 0 and other values clamp to 0..1 before rounding: 0.5 gives 0.5 × 255 + 0.5
        // = 128 after truncation, and 1.2 clamps to 255.
        double v = std::isnan(samples[i]) ? 0.0 : std::clamp<double>(samples[i], 0.0, 1.0);
        pixels[i] = static_cast<unsigned char>(v * 255.0 + 0.5);
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
}

}  // namespace filter_test
