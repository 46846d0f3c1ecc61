// The table inputs taken from XYZ through a near cube root are Little CMS's own wherever the
// taking is certain.
#include <LabCodes.h>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <iterator>
#include <random>
#include <vector>

#include "sanitizers.h"

namespace colormatch {
namespace {

// Under AddressSanitizer the tests take every 16th float and a tenth of the colours.
constexpr uint32_t kFloatStep = kUnderAddressSanitizer ? 16 * 7 : 7;
constexpr int kColours = kUnderAddressSanitizer ? 200000 : 2000000;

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

// Colours in planes, taken at once as the colour world takes a batch of them.
struct Planes {
    explicit Planes(size_t count)
        : xyz(3, std::vector<float>(count)),
          codes(3, std::vector<uint16_t>(count)),
          certain(count) {}
    void Take() {
        const float* const in[3] = {xyz[0].data(), xyz[1].data(), xyz[2].data()};
        uint16_t* const out[3] = {codes[0].data(), codes[1].data(), codes[2].data()};
        LabCodes(in, xyz[0].size(), out, reinterpret_cast<bool*>(certain.data()));
    }
    std::vector<std::vector<float>> xyz;
    std::vector<std::vector<uint16_t>> codes;
    std::vector<char> certain;  // bools, which a vector<bool> does not hold one a byte
};

TEST(LabCodes, AreLittleCmsOwnWhereverTheyAreTaken) {
    const LittleCmsLab lcms;
    std::mt19937 random(417);
    std::uniform_real_distribution<float> xyz(0.0f, 1.1f);
    Planes planes(kColours);
    for (int i = 0; i < kColours; ++i)
        for (int k = 0; k < 3; ++k) planes.xyz[k][i] = xyz(random);
    planes.Take();
    int taken = 0, wrong = 0;
    for (int i = 0; i < kColours; ++i) {
        if (!planes.certain[i]) continue;
        ++taken;
        const float in[3] = {planes.xyz[0][i], planes.xyz[1][i], planes.xyz[2][i]};
        uint16_t expected[3];
        lcms.Codes(in, expected);
        for (int k = 0; k < 3; ++k) wrong += planes.codes[k][i] != expected[k];
    }
    EXPECT_EQ(wrong, 0);
    // About 2% lie too near a step in one of their three values.
    EXPECT_GT(taken, kColours * 95 / 100);
    EXPECT_LT(taken, kColours);
}

// Every colour is taken alike whatever its place in the planes and however many are taken.
TEST(LabCodes, AColourIsTakenAloneAsAmongOthers) {
    std::mt19937 random(1050);
    std::uniform_real_distribution<float> xyz(0.0f, 1.1f);
    constexpr size_t kCount = 4099;
    Planes all(kCount);
    for (size_t i = 0; i < kCount; ++i)
        for (int k = 0; k < 3; ++k) all.xyz[k][i] = xyz(random);
    all.Take();
    for (size_t i = 0; i < kCount; i += 97) {
        Planes one(1);
        for (int k = 0; k < 3; ++k) one.xyz[k][0] = all.xyz[k][i];
        one.Take();
        ASSERT_EQ(one.certain[0], all.certain[i]) << "colour " << i;
        if (!one.certain[0]) continue;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(one.codes[k][0], all.codes[k][i]) << "colour " << i;
    }
}

TEST(LabCodes, AreNotTakenOutsideXyzOfZeroToTwo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][3] = {{-0.01f, 0.5f, 0.5f}, {0.5f, 2.01f, 0.5f}, {0.5f, 0.5f, nan}};
    Planes planes(std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        for (int k = 0; k < 3; ++k) planes.xyz[k][i] = cases[i][k];
    // A colour in range among them is still taken.
    for (int k = 0; k < 3; ++k) planes.xyz[k][std::size(cases)] = 0.5f;
    planes.Take();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(planes.certain[i]) << cases[i][0] << " " << cases[i][1] << " " << cases[i][2];
    EXPECT_TRUE(planes.certain[std::size(cases)]);
}

}  // namespace
}  // namespace colormatch
