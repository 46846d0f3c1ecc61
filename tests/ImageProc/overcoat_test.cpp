/*
 * Checks the random source behind the matte overcoat and the two overcoat modes. BsdRandom yields
 * 31-bit results from an additive lagged generator and can be Reset to its starting state. In
 * matte mode OvercoatSource::FillLine turns each result into four levels from kOvercoatLevels,
 * covering the whole line. In glossy mode it writes the low byte of overcoatFill at the image
 * positions only. The panel tests run these through testing::Run and compare panel 3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BsdRandom.h"
#include "blocks.h"
#include "Limits.h"
#include "OvercoatSource.h"

namespace ipxv20p {
namespace {

TEST(BsdRandom, StartsFromTheDefaultStateOfThe43BsdGenerator) {
    BsdRandom random;
    // (0x5da1f342 + 0x9a319039) >> 1, (0xde3b81e0 + 0x32d9c024) >> 1, ...
    EXPECT_EQ(random.Next(), 2078917053u);
    EXPECT_EQ(random.Next(), 143302914u);
    EXPECT_EQ(random.Next(), 1027100827u);
    random.Reset();
    EXPECT_EQ(random.Next(), 2078917053u);
}

TEST(BsdRandom, FollowsTheAdditiveRecurrenceAcrossTheStateWrap) {
    // x(i) = x(i-31) + x(i-3); each result drops the low bit of x(i), so the results obey the
    // recurrence modulo 2^31 up to a carry of 0 or 1.
    BsdRandom random;
    std::vector<uint32_t> results;
    for (int i = 0; i < 1000; ++i) results.push_back(random.Next());
    for (size_t i = 31; i < results.size(); ++i) {
        // Each result is x(i) >> 1, so the sum of two halves can differ from half the sum by one
        // dropped low bit; masking to 31 bits removes the wrap, leaving that carry of 0 or 1.
        const uint32_t carry = (results[i] - results[i - 31] - results[i - 3]) & 0x7FFFFFFF;
        ASSERT_LE(carry, 1u) << i;
        ASSERT_LT(results[i], 0x80000000u);
    }
}

TEST(OvercoatSource, MatteLineFillsTheWholeLineFourLevelsPerResult) {
    auto param = testing::IdentityBlock(10, 1, 20);
    param->overcoatMatte = 1;
    OvercoatSource source;
    source.Restart();
    std::vector<uint8_t> line(kMaxLineLength, 0xEE);
    // Offset 5 does not confine matte output: the first four entries come from the first result
    // and every entry of the line holds a level.
    source.FillLine(line.data(), *param, 5);
    // The first result 0x7BE9C1BD has bits 1-2 = 2, 5-6 = 1, 9-10 = 0, 13-14 = 2.
    EXPECT_EQ((std::vector<uint8_t>(line.begin(), line.begin() + 4)),
              (std::vector<uint8_t>{170, 165, 160, 170}));
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](uint8_t v) {
        return v == 160 || v == 165 || v == 170 || v == 175;
    }));

    // 512 results make a line: the next line starts with the 513th.
    BsdRandom random;
    // Skip the 512 results the first FillLine used; the source keeps drawing from one running
    // generator from line to line.
    for (int i = 0; i < 512; ++i) random.Next();
    const uint32_t r = random.Next();
    source.FillLine(line.data(), *param, 5);
    EXPECT_EQ(line[0], kOvercoatLevels[(r >> 1) & 3]);
    EXPECT_EQ(line[3], kOvercoatLevels[(r >> 13) & 3]);
}

TEST(OvercoatSource, GlossyLineFillsOnlyTheImagePositions) {
    auto param = testing::IdentityBlock(10, 1, 20);
    param->overcoatFill = 0x1234;
    OvercoatSource source;
    std::vector<uint8_t> line(kMaxLineLength, 0);
    // Glossy with offset 5 and width 10: positions 5 to 14 take 0x34, the low byte of 0x1234, and
    // every other entry keeps its 0.
    source.FillLine(line.data(), *param, 5);
    std::vector<uint8_t> expected(kMaxLineLength, 0);
    std::fill(expected.begin() + 5, expected.begin() + 15, 0x34);
    EXPECT_EQ(line, expected);
}

TEST(OvercoatPanel, MatteEnergiesComeFromTheSecondGeneratedLine) {
    // Priming generates one line for R[1] and a new one for R[2], which the first step centres.
    auto param = testing::IdentityBlock(8, 3, 8);
    param->overcoatMatte = 1;
    const auto planes = testing::FlatPlanes(*param, 1, 2, 3);
    const auto first = testing::Run(*param, planes);
    BsdRandom random;
    for (int i = 0; i < 512; ++i) random.Next();
    // Each result supplies four consecutive pixels from bits 1-2, 5-6, 9-10 and 13-14, so x steps
    // by 4 and each step draws a fresh result.
    for (int x = 0; x < 8; x += 4) {
        const uint32_t r = random.Next();
        EXPECT_EQ(first.At(3, 0, x), kOvercoatLevels[(r >> 1) & 3]);
        EXPECT_EQ(first.At(3, 0, x + 1), kOvercoatLevels[(r >> 5) & 3]);
        EXPECT_EQ(first.At(3, 0, x + 2), kOvercoatLevels[(r >> 9) & 3]);
        EXPECT_EQ(first.At(3, 0, x + 3), kOvercoatLevels[(r >> 13) & 3]);
    }
}

TEST(OvercoatPanel, GlossyPlaneValueIsTheFillsLowByte) {
    // Width 6 in a line of 8 gives offset (8 - 6) / 2 = 1, so positions 1 to 6 carry 0x34 and both
    // ends stay 0 on every line.
    auto param = testing::IdentityBlock(6, 2, 8);
    param->overcoatFill = 0x1234;
    const auto out = testing::Run(*param, testing::FlatPlanes(*param, 1, 2, 3));
    for (int line = 0; line < 2; ++line) {
        EXPECT_EQ(out.Line(3, line),
                  (std::vector<uint16_t>{0, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34, 0}));
    }
}

}  // namespace
}  // namespace ipxv20p
