// The table inputs taken from XYZ through a near cube root are Little CMS's own wherever the
// taking is certain.
#include <LabCodes.h>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace colormatch {
namespace {

// Under AddressSanitizer the tests take every 16th float and a tenth of the colours.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kFloatStep = 16 * 7;
constexpr int kColours = 200000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr uint32_t kFloatStep = 16 * 7;
constexpr int kColours = 200000;
#else
constexpr uint32_t kFloatStep = 7;
constexpr int kColours = 2000000;
#endif
#else
constexpr uint32_t kFloatStep = 7;
constexpr int kColours = 2000000;
#endif

// Every 7th float of 2^-7..8, the span that XYZ of 0..2 gives above the line of f(t).
TEST(LabCodes, CubeRootIsWithinTenToTheMinusEleven) {
    uint32_t first, last;
    const float low = 0x1p-7f, high = 8.0f;
    std::memcpy(&first, &low, sizeof first);
    std::memcpy(&last, &high, sizeof last);
    double worst = 0;
    for (uint32_t bits = first; bits < last; bits += kFloatStep) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const double t = value;
        const double root = std::cbrt(t);
        worst = std::max(worst, std::abs(CubeRootNear(t) - root) / root);
    }
    EXPECT_LE(worst, 1e-11);
}

// Little CMS's 16-bit values of the floats that its XYZ-to-Lab stage gives for `xyz`, through
// a table of two nodes a side that hands its inputs back.
class LittleCmsLab {
  public:
    LittleCmsLab() {
        const cmsUInt16Number nodes[24] = {0, 0,     0,     0,     0,     65535, 0,     65535,
                                           0, 0,     65535, 65535, 65535, 0,     0,     65535,
                                           0, 65535, 65535, 65535, 0,     65535, 65535, 65535};
        table_ = cmsPipelineAlloc(nullptr, 3, 3);
        cmsPipelineInsertStage(table_, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nodes));
    }
    ~LittleCmsLab() { cmsPipelineFree(table_); }
    LittleCmsLab(const LittleCmsLab&) = delete;
    LittleCmsLab& operator=(const LittleCmsLab&) = delete;

    void Codes(const float* xyz, uint16_t* codes) const {
        constexpr double kMostXyz = 1.0 + 32767.0 / 32768.0;
        const cmsCIEXYZ in = {xyz[0] * kMostXyz, xyz[1] * kMostXyz, xyz[2] * kMostXyz};
        cmsCIELab lab;
        cmsXYZ2Lab(nullptr, &lab, &in);
        const float values[3] = {static_cast<float>(lab.L / 100.0),
                                 static_cast<float>((lab.a + 128.0) / 255.0),
                                 static_cast<float>((lab.b + 128.0) / 255.0)};
        float out[3];
        cmsPipelineEvalFloat(values, out, table_);
        for (int k = 0; k < 3; ++k) codes[k] = static_cast<uint16_t>(std::lround(out[k] * 65535.0));
    }

  private:
    cmsPipeline* table_;
};

TEST(LabCodes, AreLittleCmsOwnWhereverTheyAreTaken) {
    const LittleCmsLab lcms;
    std::mt19937 random(417);
    std::uniform_real_distribution<float> xyz(0.0f, 1.1f);
    int taken = 0, wrong = 0;
    for (int i = 0; i < kColours; ++i) {
        const float in[3] = {xyz(random), xyz(random), xyz(random)};
        uint16_t codes[3], expected[3];
        if (!LabCodes(in, codes)) continue;
        ++taken;
        lcms.Codes(in, expected);
        wrong += codes[0] != expected[0] || codes[1] != expected[1] || codes[2] != expected[2];
    }
    EXPECT_EQ(wrong, 0);
    // About 2% lie too near a step in one of their three values.
    EXPECT_GT(taken, kColours * 95 / 100);
    EXPECT_LT(taken, kColours);
}

TEST(LabCodes, AreNotTakenOutsideXyzOfZeroToTwo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][3] = {{-0.01f, 0.5f, 0.5f}, {0.5f, 2.01f, 0.5f}, {0.5f, 0.5f, nan}};
    for (const auto& in : cases) {
        uint16_t codes[3];
        EXPECT_FALSE(LabCodes(in, codes)) << in[0] << " " << in[1] << " " << in[2];
    }
}

}  // namespace
}  // namespace colormatch
