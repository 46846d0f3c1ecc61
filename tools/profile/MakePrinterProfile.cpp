// Writes the printer's own ICC profile: an RGB output profile whose lookup tables model a
// dye-sublimation card printer. The device's red, green and blue drive its cyan, magenta and
// yellow dyes through a tone curve with dot gain; the dyes mix with some unwanted absorption
// on a white that is not quite the ideal, down to a black of limited density, which gives the
// printer a gamut smaller than sRGB's. The forward table (device to Lab) samples that model,
// the reverse table (Lab to device) inverts it and clips what lies outside the gamut.
// usage: MakePrinterProfile OUTPUT.icc
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Vec = std::array<double, 3>;

// The white of the card, as D50 XYZ (the media white), and the black of the full dyes relative
// to it: the tables hold colours relative to the card's white, as version 4 profiles do.
constexpr cmsCIEXYZ kCardWhite = {0.9260, 0.9600, 0.7930};
constexpr Vec kDyeBlack = {0.0131, 0.0130, 0.0128};
// The XYZ of full red, green and blue on the card (each two dyes laid together), for a white
// of 1: narrower than sRGB's primaries, as dyes on a card are.
constexpr double kPrimaries[3][3] = {{0.3920, 0.3120, 0.1650},   // X of red, green, blue
                                     {0.2180, 0.6320, 0.1500},   // Y
                                     {0.0330, 0.1150, 0.6520}};  // Z
// The tone curve: dye density follows the input with this exponent, plus dot gain in the
// middle tones.
constexpr double kToneGamma = 1.9;
constexpr double kDotGain = 0.08;

double Tone(double v) {
    const double t = std::pow(v, kToneGamma);
    return std::clamp(t - kDotGain * 4 * t * (1 - t), 0.0, 1.0);
}

// The inverse of Tone, by bisection (Tone increases).
double ToneInverse(double t) {
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (Tone(mid) < t ? low : high) = mid;
    }
    return (low + high) / 2;
}

// The primaries scaled so that full red, green and blue together make the card's white.
struct Model {
    double m[3][3];
    double inverse[3][3];
};

Model MakeModel() {
    Model model{};
    for (int r = 0; r < 3; ++r) {
        const double sum = kPrimaries[r][0] + kPrimaries[r][1] + kPrimaries[r][2];
        for (int c = 0; c < 3; ++c) model.m[r][c] = kPrimaries[r][c] / sum;
    }
    const auto& a = model.m;
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            model.inverse[r][c] = (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]) / det;
        }
    return model;
}

const Model kModel = MakeModel();

double D50(int component) {
    const cmsCIEXYZ* white = cmsD50_XYZ();
    return component == 0 ? white->X : component == 1 ? white->Y : white->Z;
}

cmsCIELab DeviceToLab(const Vec& device) {
    Vec linear;
    for (int c = 0; c < 3; ++c) linear[c] = Tone(device[c]);
    cmsCIEXYZ xyz;
    double* out[] = {&xyz.X, &xyz.Y, &xyz.Z};
    for (int r = 0; r < 3; ++r) {
        double share = 0;
        for (int c = 0; c < 3; ++c) share += kModel.m[r][c] * linear[c];
        *out[r] = D50(r) * (kDyeBlack[r] + (1 - kDyeBlack[r]) * share);
    }
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    return lab;
}

Vec LabToDevice(const cmsCIELab& lab) {
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
    const double in[] = {xyz.X, xyz.Y, xyz.Z};
    Vec share;
    for (int r = 0; r < 3; ++r) share[r] = (in[r] / D50(r) - kDyeBlack[r]) / (1 - kDyeBlack[r]);
    Vec device;
    for (int c = 0; c < 3; ++c) {
        double linear = 0;
        for (int r = 0; r < 3; ++r) linear += kModel.inverse[c][r] * share[r];
        device[c] = ToneInverse(std::clamp(linear, 0.0, 1.0));
    }
    return device;
}

int Forward(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
    const cmsCIELab lab = DeviceToLab({in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0});
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

int Reverse(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    const Vec device = LabToDevice(lab);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<cmsUInt16Number>(std::lround(device[c] * 65535.0));
    return TRUE;
}

// A pipeline of one 16-bit lookup table sampled from `sampler`, between identity curves (the
// layout the lookup-table tag types store).
cmsPipeline* Table(cmsUInt32Number points, cmsSAMPLER16 sampler) {
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* stages[] = {cmsStageAllocToneCurves(nullptr, 3, nullptr),
                          cmsStageAllocCLut16bit(nullptr, points, 3, 3, nullptr),
                          cmsStageAllocToneCurves(nullptr, 3, nullptr)};
    bool ok = pipeline && stages[1] && cmsStageSampleCLut16bit(stages[1], sampler, nullptr, 0);
    for (cmsStage*& stage : stages) {
        ok = ok && stage && cmsPipelineInsertStage(pipeline, cmsAT_END, stage);
        if (ok) stage = nullptr;  // the pipeline's from now on
    }
    for (cmsStage* stage : stages)
        if (stage) cmsStageFree(stage);
    if (!ok && pipeline) {
        cmsPipelineFree(pipeline);
        return nullptr;
    }
    return pipeline;
}

bool WriteText(cmsHPROFILE profile, cmsTagSignature tag, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    const bool ok = mlu && cmsMLUsetASCII(mlu, "en", "US", text) && cmsWriteTag(profile, tag, mlu);
    if (mlu) cmsMLUfree(mlu);
    return ok;
}

bool WriteProfile(const char* path) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    if (!profile) return false;
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsSetHeaderRenderingIntent(profile, INTENT_PERCEPTUAL);
    cmsPipeline* forward = Table(17, Forward);
    cmsPipeline* reverse = Table(33, Reverse);
    bool ok = forward && reverse && WriteText(profile, cmsSigProfileDescriptionTag, "XV20P-00") &&
              WriteText(profile, cmsSigCopyrightTag, "No copyright, use freely") &&
              cmsWriteTag(profile, cmsSigMediaWhitePointTag, &kCardWhite);
    // One pair of tables serves every rendering intent.
    ok = ok && cmsWriteTag(profile, cmsSigAToB0Tag, forward) &&
         cmsWriteTag(profile, cmsSigBToA0Tag, reverse);
    for (cmsTagSignature tag : {cmsSigAToB1Tag, cmsSigAToB2Tag})
        ok = ok && cmsLinkTag(profile, tag, cmsSigAToB0Tag);
    for (cmsTagSignature tag : {cmsSigBToA1Tag, cmsSigBToA2Tag})
        ok = ok && cmsLinkTag(profile, tag, cmsSigBToA0Tag);
    ok = ok && cmsMD5computeID(profile) && cmsSaveProfileToFile(profile, path);
    if (forward) cmsPipelineFree(forward);
    if (reverse) cmsPipelineFree(reverse);
    cmsCloseProfile(profile);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePrinterProfile OUTPUT.icc\n");
        return 2;
    }
    if (!WriteProfile(argv[1])) {
        std::fprintf(stderr, "MakePrinterProfile: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
