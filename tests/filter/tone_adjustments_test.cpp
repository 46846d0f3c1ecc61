/*
 * Checks the row operations (gamma table, brightness and contrast, saturation, colour balance
 * tables and the per-channel table) against single pixels and grey levels worked out by hand, and
 * checks their treatment of setting values beyond the range and of row lengths. Each row operation
 * takes a byte count and a row of packed three-byte pixels. `Apply` runs any of them on one pixel,
 * so most cases read as a pixel in and a pixel out.
 */
#include <gtest/gtest.h>

#include <ToneAdjustments.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

using filter::ByteLut;

using Pixel = std::array<uint8_t, 3>;

// Takes the pixel by value and runs `op` with a length of 3, so the caller's pixel is untouched
// and the changed copy is returned.
Pixel Apply(const std::function<void(int32_t, uint8_t*)>& op, Pixel p) {
    op(3, p.data());
    return p;
}

TEST(Gamma, IdentityAtOneHundredAndWhiteAtZero) {
    ByteLut identity = filter::BuildGammaLut(100);
    ByteLut zero = filter::BuildGammaLut(0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(identity[i], i);
        EXPECT_EQ(zero[i], 255);
    }
}

// Gamma g maps a byte by (in / 255)^(g / 100) x 255. For example, gamma 200 squares: (128 / 255)^2
// x 255 = 64.25, which gives 64.
TEST(Gamma, CurveValues) {
    struct Case {
        uint16_t gamma;
        int in;
        int out;
    };
    const Case cases[] = {{200, 128, 64}, {30, 128, 207},  {30, 1, 48},     {30, 16, 111},
                          {50, 64, 127},  {50, 192, 221},  {150, 64, 32},   {150, 128, 90},
                          {300, 128, 32}, {300, 192, 108}, {300, 254, 252}, {300, 255, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(filter::BuildGammaLut(c.gamma)[c.in], c.out) << c.gamma << " at " << c.in;
}

TEST(Gamma, HugeGammaStaysFiniteWithWhiteKept) {
    // pow(255, 655.35) is infinite; the curve keeps its shape: (254 / 255)^655.35 x 255 = 19.4.
    ByteLut lut = filter::BuildGammaLut(65535);
    EXPECT_EQ(lut[1], 0);
    EXPECT_EQ(lut[128], 0);
    EXPECT_EQ(lut[254], 19);
    EXPECT_EQ(lut[255], 255);
}

TEST(Gamma, AppliesToAllThreeBytes) {
    auto op = [](int32_t n, uint8_t* r) { filter::ApplyGamma(n, r, 200); };
    EXPECT_EQ(Apply(op, {128, 255, 0}), (Pixel{64, 255, 0}));
}

// Each pass fills the row with the 256 blue levels for one red and one green level, so the 65,536
// passes cover all 16.7 million colours. ASSERT stops at the first row that changed.
TEST(BrightnessContrast, ZeroLeavesEveryColourUnchanged) {
    std::vector<uint8_t> row(3 * 256);
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                row[3 * b] = static_cast<uint8_t>(r);
                row[3 * b + 1] = static_cast<uint8_t>(g);
                row[3 * b + 2] = static_cast<uint8_t>(b);
            }
            std::vector<uint8_t> original = row;
            filter::AdjustBrightnessContrast(static_cast<int32_t>(row.size()), row.data(), 0, 0);
            ASSERT_EQ(row, original) << "r " << r << " g " << g;
        }
    }
}

TEST(BrightnessContrast, GreyLevels) {
    struct Case {
        int32_t brightness;
        int32_t contrast;
        uint8_t in;
        uint8_t out;
    };
    // The first eight cases are within -20..20. The last four expect exactly the results of 20 or
    // -20, which shows that the stage clamps its settings rather than extrapolating.
    const Case cases[] = {{20, 0, 128, 161},
                          {-20, 0, 128, 103},
                          {0, 20, 200, 229},
                          {0, 20, 50, 19},
                          {0, -20, 255, 204},
                          {0, 0, 255, 255},
                          {20, 20, 255, 255},
                          {-20, 20, 0, 0},
                          // Values beyond the range act as its ends.
                          {1000, 0, 128, 161},
                          {INT_MIN, 0, 128, 103},
                          {0, 99, 200, 229},
                          {0, -99, 255, 204}};
    for (const Case& c : cases) {
        auto op = [&](int32_t n, uint8_t* r) {
            filter::AdjustBrightnessContrast(n, r, c.brightness, c.contrast);
        };
        EXPECT_EQ(Apply(op, {c.in, c.in, c.in}), (Pixel{c.out, c.out, c.out}))
            << c.brightness << "/" << c.contrast << " on " << int(c.in);
    }
}

TEST(Saturation, Colours) {
    struct Case {
        int32_t saturation;
        Pixel in;
        Pixel out;
    };
    const Case cases[] = {
        {-20, {255, 0, 0}, {208, 48, 48}},
        // The split is not exact even with the multiplier 1024.
        {0, {255, 0, 0}, {255, 1, 1}},
        // Out of range: grey at the lightness (200 + 50 + 1) / 2.
        {25, {200, 92, 50}, {125, 125, 125}},
        {INT_MIN, {10, 200, 30}, {105, 105, 105}},
    };
    // INT_MIN, like 25, is out of range and turns the pixel grey. Its largest and smallest bytes,
    // 200 and 10, give (200 + 10 + 1) / 2 = 105.
    for (const Case& c : cases) {
        auto op = [&](int32_t n, uint8_t* r) { filter::AdjustSaturation(n, r, c.saturation); };
        EXPECT_EQ(Apply(op, c.in), c.out) << c.saturation;
    }
}

TEST(Saturation, GreyNeverChanges) {
    // 21 is out of range and turns colours grey, but grey v has lightness (v + v + 1) / 2 = v, so
    // it too must leave grey unchanged.
    for (int32_t s : {-20, -1, 1, 20, 21}) {
        for (int v = 0; v < 256; ++v) {
            uint8_t g = static_cast<uint8_t>(v);
            auto op = [&](int32_t n, uint8_t* r) { filter::AdjustSaturation(n, r, s); };
            ASSERT_EQ(Apply(op, {g, g, g}), (Pixel{g, g, g})) << s << " " << v;
        }
    }
}

TEST(Saturation, MoreSaturationSpreadsTheChannels) {
    auto op = [](int32_t n, uint8_t* r) { filter::AdjustSaturation(n, r, 20); };
    // 160 is the largest byte and 100 the smallest. More saturation must push them further apart
    // while the pixel keeps its order.
    Pixel out = Apply(op, {160, 120, 100});
    EXPECT_GT(out[0], 160);
    EXPECT_LT(out[2], 100);
}

TEST(Balance, EndsAreFixedAndZeroIsIdentity) {
    // Both ends of every curve stay fixed for each setting in -20..20, and only setting 0 must
    // give the identity table.
    for (int32_t k = -20; k <= 20; ++k) {
        ByteLut t;
        filter::BuildBalanceLut(t, k);
        EXPECT_EQ(t[0], 0) << k;
        EXPECT_EQ(t[255], 255) << k;
        if (k == 0) {
            for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);
        }
    }
}

TEST(Balance, CurveValues) {
    struct Case {
        int32_t value;
        int at64;
        int at128;
    };
    // 3 and 13 use the exponents 1.35 and 2.35; the negative side is its own table.
    const Case cases[] = {{20, 160, 202}, {-20, 2, 25},  {3, 91, 153}, {13, 141, 190},
                          {-3, 54, 118},  {-13, 20, 72}, {1, 72, 136}, {-1, 61, 125},
                          {99, 160, 202}, {-99, 2, 25}};
    for (const Case& c : cases) {
        ByteLut t;
        filter::BuildBalanceLut(t, c.value);
        EXPECT_EQ(t[64], c.at64) << c.value;
        EXPECT_EQ(t[128], c.at128) << c.value;
    }
}

TEST(ChannelLut, ChangesOnlyTheSelectedByte) {
    ByteLut invert;
    for (int i = 0; i < 256; ++i) invert[i] = static_cast<uint8_t>(255 - i);
    struct Case {
        int32_t channel;
        Pixel out;
    };
    // Channels 1 to 3 select bytes 0 to 2. Any other channel number, including 0 and negatives,
    // leaves the pixel as it was.
    const Case cases[] = {{1, {245, 20, 30}}, {2, {10, 235, 30}}, {3, {10, 20, 225}},
                          {0, {10, 20, 30}},  {4, {10, 20, 30}},  {-1, {10, 20, 30}}};
    for (const Case& c : cases) {
        auto op = [&](int32_t n, uint8_t* r) { filter::ApplyChannelLut(c.channel, n, r, invert); };
        EXPECT_EQ(Apply(op, {10, 20, 30}), c.out) << c.channel;
    }
}

TEST(RowOperations, EmptyOrNegativeOrPartialLengthsTouchNothingBeyondWholePixels) {
    ByteLut invert;
    for (int i = 0; i < 256; ++i) invert[i] = static_cast<uint8_t>(255 - i);
    // Each operation is set so that it visibly changes the pixel {200, 10, 90}. An untouched row
    // therefore shows that nothing ran, not that the operation happened to be the identity.
    const std::function<void(int32_t, uint8_t*)> ops[] = {
        [](int32_t n, uint8_t* r) { filter::ApplyGamma(n, r, 200); },
        [](int32_t n, uint8_t* r) { filter::AdjustBrightnessContrast(n, r, 20, 20); },
        [](int32_t n, uint8_t* r) { filter::AdjustSaturation(n, r, 25); },
        [&](int32_t n, uint8_t* r) { filter::ApplyChannelLut(1, n, r, invert); },
    };
    for (const auto& op : ops) {
        // Zero, negative and INT_MIN lengths must do nothing. A length of 2 is less than one
        // pixel, so even the first pixel stays.
        for (int32_t length : {0, -3, INT_MIN, 2}) {
            std::vector<uint8_t> row = {200, 10, 90, 1, 2, 3};
            const std::vector<uint8_t> original = row;
            op(length, row.data());
            EXPECT_EQ(row, original) << length;
        }
        // Four bytes hold one whole pixel: the fourth byte is not touched.
        std::vector<uint8_t> row = {200, 10, 90, 77, 2, 3};
        op(4, row.data());
        EXPECT_NE(std::vector<uint8_t>(row.begin(), row.begin() + 3),
                  (std::vector<uint8_t>{200, 10, 90}));
        EXPECT_EQ(row[3], 77);
    }
}

// 90,000 bytes is more than 65,535, so checking the last byte shows that the length is not cut to
// 16 bits.
TEST(RowOperations, RowsLongerThanSixteenBitsAreProcessedWhole) {
    std::vector<uint8_t> row(3 * 30000, 128);
    filter::ApplyGamma(static_cast<int32_t>(row.size()), row.data(), 200);
    EXPECT_EQ(row.front(), 64);
    EXPECT_EQ(row.back(), 64);
}

}  // namespace
