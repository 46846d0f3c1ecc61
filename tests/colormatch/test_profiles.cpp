/*
 * Writes the ICC profiles that the tests use, with Little CMS, to host paths. The LUT profiles are
 * version 4.3 output-class profiles with a Lab PCS. Each of their AToB0 and BToA0 tags holds
 * identity curves around a 16-bit CLUT, filled either by sampling a relative-colorimetric 16-bit
 * transform between Little CMS's built-in sRGB and Lab profiles or from given nodes. A per-node
 * tweak can bend the sampled values into a different device. Save writes and closes every profile
 * and throws when there is no profile or the write fails.
 */
#include "test_profiles.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace colormatch::testing {
namespace {

// Nodes per input channel: a three-input table holds 17^3 = 4913 entries.
constexpr int kGrid = 17;

void Save(cmsHPROFILE profile, const std::string& hostPath) {
    // The profile is closed whether or not the write succeeded; a null profile counts as a failed
    // write.
    bool saved = profile && cmsSaveProfileToFile(profile, hostPath.c_str());
    if (profile) cmsCloseProfile(profile);
    if (!saved) throw std::runtime_error("cannot write the profile " + hostPath);
}

// A 16-bit transform used to sample the tables of a generated profile.
struct Sampling {
    cmsHTRANSFORM transform;
    // Applied in place to each sampled output before it is stored in the table.
    void (*tweak)(cmsUInt16Number* values);  // what the device does on top, or null
};

// The callback of cmsStageSampleCLut16bit: `in` holds the node's 16-bit input values, `out`
// receives the table entry, and TRUE lets sampling continue.
cmsInt32Number Sample(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    auto* sampling = static_cast<Sampling*>(cargo);
    cmsDoTransform(sampling->transform, in, out, 1);
    if (sampling->tweak) sampling->tweak(out);
    return TRUE;
}

// Identity curves, CLUT, identity curves: the smallest table that ICC LUT tags can carry.
cmsPipeline* ClutPipeline(cmsStage* clut, int inputs, int outputs) {
    // Null curve tables give identity tone curves. The pipeline takes ownership of the inserted
    // stages, including `clut`.
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, inputs, outputs);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, inputs, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, outputs, nullptr));
    return pipeline;
}

// A table of `inputs` to `outputs` channels sampled through `transform`.
cmsPipeline* SampledPipeline(int inputs, int outputs, int grid, cmsHTRANSFORM transform,
                             void (*tweak)(cmsUInt16Number*)) {
    // The table starts empty and is then filled node by node through Sample. The transform is
    // deleted here, so callers hand it over.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, grid, inputs, outputs, nullptr);
    Sampling sampling{transform, tweak};
    cmsStageSampleCLut16bit(clut, Sample, &sampling, 0);
    cmsDeleteTransform(transform);
    return ClutPipeline(clut, inputs, outputs);
}

cmsHPROFILE LutProfile(cmsColorSpaceSignature space, cmsPipeline* toLab, cmsPipeline* fromLab) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // cmsWriteTag stores its own copies of the pipelines, which is why they can be freed right
    // after writing.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, toLab);
    cmsWriteTag(profile, cmsSigBToA0Tag, fromLab);
    cmsPipelineFree(toLab);
    cmsPipelineFree(fromLab);
    return profile;
}

// The printer's inks: a little darker and warmer than the display.
void PrinterInks(cmsUInt16Number* rgb) {
    // An exponent above 1 darkens each channel, for example 0.5^1.15 is about 0.45, or 29531 in 16
    // bits. Blue, with the largest exponent, loses most, which leaves the printer warmer.
    const double gamma[3] = {1.15, 1.25, 1.35};
    for (int k = 0; k < 3; ++k)
        rgb[k] = static_cast<cmsUInt16Number>(
            std::lround(65535.0 * std::pow(rgb[k] / 65535.0, gamma[k])));
}

// Naive CMYK from RGB with half grey replacement, and back.
void RgbToCmyk(cmsUInt16Number* v) {
    // Half of the smallest of c, m and y becomes black. Because k is at most 0.5, 1 - k never
    // reaches 0. Mid grey 0.5 gives k = 0.25 and inks of 0.25 / 0.75 = 1/3 each, or 21845 and
    // 16384.
    double c = 1 - v[0] / 65535.0, m = 1 - v[1] / 65535.0, y = 1 - v[2] / 65535.0;
    double k = std::min({c, m, y}) * 0.5;
    double ink[4] = {(c - k) / (1 - k), (m - k) / (1 - k), (y - k) / (1 - k), k};
    for (int i = 0; i < 4; ++i) v[i] = static_cast<cmsUInt16Number>(std::lround(65535.0 * ink[i]));
}

cmsInt32Number CmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    double k = in[3] / 65535.0;
    cmsUInt16Number rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] =
            static_cast<cmsUInt16Number>(std::lround(65535.0 * (1 - in[i] / 65535.0) * (1 - k)));
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), rgb, out, 1);
    return TRUE;
}

// Both profiles are closed here, and the transform works without them, so callers pass in profiles
// they have just created.
cmsHTRANSFORM Transform16(cmsHPROFILE from, cmsUInt32Number fromFormat, cmsHPROFILE to,
                          cmsUInt32Number toFormat) {
    cmsHTRANSFORM t =
        cmsCreateTransform(from, fromFormat, to, toFormat, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
    return t;
}

}  // namespace

void WriteSrgb(const std::string& hostPath) {
    Save(cmsCreate_sRGBProfile(), hostPath);
}

void WritePrinterRgb(const std::string& hostPath) {
    // The device-to-Lab table is plain sRGB, while the Lab-to-device table adds PrinterInks. A
    // colour therefore needs darker device values on the way out than it gives on the way in.
    cmsPipeline* toLab = SampledPipeline(3, 3, kGrid,
                                         Transform16(cmsCreate_sRGBProfile(), TYPE_RGB_16,
                                                     cmsCreateLab4Profile(nullptr), TYPE_Lab_16),
                                         nullptr);
    cmsPipeline* fromLab = SampledPipeline(3, 3, kGrid,
                                           Transform16(cmsCreateLab4Profile(nullptr), TYPE_Lab_16,
                                                       cmsCreate_sRGBProfile(), TYPE_RGB_16),
                                           PrinterInks);
    Save(LutProfile(cmsSigRgbData, toLab, fromLab), hostPath);
}

void WriteCmyk(const std::string& hostPath) {
    cmsHTRANSFORM rgbToLab = Transform16(cmsCreate_sRGBProfile(), TYPE_RGB_16,
                                         cmsCreateLab4Profile(nullptr), TYPE_Lab_16);
    // The CMYK table uses 9 nodes per input, 9^4 = 6561 entries, where kGrid would need 17^4.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(clut, CmykToLab, rgbToLab, 0);
    cmsDeleteTransform(rgbToLab);
    cmsPipeline* toLab = ClutPipeline(clut, 4, 3);
    cmsPipeline* fromLab = SampledPipeline(3, 4, kGrid,
                                           Transform16(cmsCreateLab4Profile(nullptr), TYPE_Lab_16,
                                                       cmsCreate_sRGBProfile(), TYPE_RGB_16),
                                           RgbToCmyk);
    Save(LutProfile(cmsSigCmykData, toLab, fromLab), hostPath);
}

void WriteWideGamut(const std::string& hostPath) {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    // The primaries are given as xy chromaticities.
    cmsCIExyYTRIPLE primaries = {{0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // A single curve serves all three channels, and the profile holds its own copy, so it can be
    // freed before Save.
    cmsFreeToneCurve(gamma);
    Save(profile, hostPath);
}

void WriteTagless(const std::string& hostPath, unsigned deviceClass, unsigned colorSpace) {
    // The profile gets only a header with class, colour space and an XYZ PCS, without any tags.
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetDeviceClass(profile, static_cast<cmsProfileClassSignature>(deviceClass));
    cmsSetColorSpace(profile, static_cast<cmsColorSpaceSignature>(colorSpace));
    cmsSetPCS(profile, cmsSigXYZData);
    Save(profile, hostPath);
}

// `corners` is indexed r + 2g + 4b, whereas Little CMS lays out entries as r * 4 + g * 2 + b.
// Corner 1 (r = 1, g = 0, b = 0) therefore goes to entry 4.
void WriteCornerTable(const std::string& hostPath, const unsigned short (&corners)[8][3]) {
    cmsUInt16Number nodes[8 * 3];
    cmsUInt16Number identity[8 * 3];
    // Little CMS keeps the first input slowest: node (i0, i1, i2) is entry i0 * 4 + i1 * 2 + i2.
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b) {
                const int entry = (r * 4 + g * 2 + b) * 3;
                const int rgb[3] = {r, g, b};
                for (int k = 0; k < 3; ++k) {
                    nodes[entry + k] = corners[r + 2 * g + 4 * b][k];
                    // Each node of the identity table holds 0 or 65535, its own corner
                    // coordinates.
                    identity[entry + k] = static_cast<cmsUInt16Number>(rgb[k] * 65535);
                }
            }
    cmsPipeline* toLab = ClutPipeline(cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nodes), 3, 3);
    cmsPipeline* fromLab = ClutPipeline(cmsStageAllocCLut16bit(nullptr, 2, 3, 3, identity), 3, 3);
    Save(LutProfile(cmsSigRgbData, toLab, fromLab), hostPath);
}

// A device link built from linear curves, with the device-link class.
void WriteDeviceLink(const std::string& hostPath) {
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE link = cmsCreateLinearizationDeviceLink(cmsSigRgbData, curves);
    cmsFreeToneCurve(linear);
    Save(link, hostPath);
}

}  // namespace colormatch::testing
