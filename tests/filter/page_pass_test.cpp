// The page pass through the real colour matching library with real profiles.
#include <gtest/gtest.h>

#include <ToneAdjustments.h>
#include <UnsharpMask.h>
#include <lcms2.h>

#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"
#include "reference.h"
#include "test_profiles.h"

namespace {

using filter_test::FilterModule;
using filter_test::OpenHandle;

// Page size of every pass here: 40 x 30 pixels, 3600 bytes.
constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 30;

// Smooth colour ramps with a sharp-edged block and some noise, so that every stage shows.
std::vector<uint8_t> TestPage(int32_t width = kWidth, int32_t height = kHeight) {
    std::vector<uint8_t> page(static_cast<size_t>(3) * width * height);
    // Fixed seed 11, so each call yields the same page and a fresh TestPage() serves as the
    // unchanged original.
    std::mt19937 random(11);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &page[3 * (static_cast<size_t>(y) * width + x)];
            // On the 40 x 30 page the block covers x 14 to 19 and y 11 to 29.
            const bool block = x > width / 3 && x < width / 2 && y > height / 3;
            // Red rises with x and green with y; 255 * x / width stays below 255.
            p[0] = static_cast<uint8_t>(block ? 230 : 255 * x / width);
            p[1] = static_cast<uint8_t>(block ? 30 : 255 * y / height);
            // Blue is noise from 100 to 139.
            p[2] = static_cast<uint8_t>(100 + random() % 40);
        }
    }
    return page;
}

// Fixture that compares the module's page pass with the stages applied one by one in Reference.
// Settings start from the freshly opened handle's values.
class PagePass : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(env.Load());
        handle = std::make_unique<OpenHandle>(env.api);
        settings = handle->Settings();
    }
    // Hands in the settings and starts a kWidth x kHeight page before every pass. rw to ry choose
    // a region (all 0 means the whole page), and swap is initpage's fourth argument.
    int32_t Run(std::vector<uint8_t>& page, int16_t* err, uint32_t rw = 0, uint32_t rh = 0,
                uint32_t rx = 0, uint32_t ry = 0, int32_t swap = 0) {
        EXPECT_TRUE(handle->SetSettings(settings));
        // initpage is checked with no error pointer, so only filterDo's error reaches the caller.
        EXPECT_EQ(env.api.initpage(handle->get(), kWidth, kHeight, swap, nullptr), 1);
        return env.api.filterDo(handle->get(), page.data(), rw, rh, rx, ry, err);
    }
    // What Little CMS itself makes of `count` pixels from the input to the printer profile.
    void MatchThroughProfiles(uint8_t* pixels, size_t count) {
        const std::vector<uint8_t> matched = colormatch::testing::ReferenceMatch(
            env.HostPath("sRGB_IEC61966-2-1_black_scaled.icc"), env.HostPath("XV20P-00.icc"),
            std::vector<uint8_t>(pixels, pixels + 3 * count), 3, 3);
        // The converted pixels are written back over the input.
        std::copy(matched.begin(), matched.end(), pixels);
    }
    // The stages applied here one by one, in the pass's order, on `rows` rows of `width`.
    void Reference(uint8_t* data, int32_t width, int32_t rows, bool match) {
        // Gamma and brightness/contrast run row by row before the match. Saturation, the three
        // balance tables and the unsharp mask come after it.
        const int32_t rowBytes = 3 * width;
        for (int32_t y = 0; y < rows; ++y) {
            filter::ApplyGamma(rowBytes, data + y * rowBytes,
                               static_cast<uint16_t>(settings.gamma));
            filter::AdjustBrightnessContrast(rowBytes, data + y * rowBytes, settings.brightness,
                                             settings.contrast);
        }
        if (match) MatchThroughProfiles(data, static_cast<size_t>(width) * rows);
        filter::ByteLut r, g, b;
        filter::BuildBalanceLut(r, settings.cyanRed);
        filter::BuildBalanceLut(g, settings.magentaGreen);
        filter::BuildBalanceLut(b, settings.yellowBlue);
        for (int32_t y = 0; y < rows; ++y) {
            uint8_t* row = data + y * rowBytes;
            filter::AdjustSaturation(rowBytes, row, settings.saturation);
            filter::ApplyChannelLut(1, rowBytes, row, r);
            filter::ApplyChannelLut(2, rowBytes, row, g);
            filter::ApplyChannelLut(3, rowBytes, row, b);
        }
        // The mask runs over the whole block of rows at once, because it looks at neighbouring
        // lines.
        filter::UnsharpMask(data, width, rows, settings.threshold, settings.amount);
    }

    FilterModule env;
    std::unique_ptr<OpenHandle> handle;
    FilterSettings settings{};
};

TEST_F(PagePass, NeutralSettingsLeaveThePage) {
    struct Case {
        const char* what;
        int32_t colorAdjust;
    };
    // Both with every switch off and with colour adjustment on at the handle's default values, the
    // page must come back byte for byte.
    for (Case c : {Case{"every switch off", 0}, Case{"adjustment at its defaults", 1}}) {
        settings.colorAdjust = c.colorAdjust;
        std::vector<uint8_t> page = TestPage();
        int16_t err = -1;
        EXPECT_EQ(Run(page, &err), 1) << c.what;
        EXPECT_EQ(err, FILTER_OK) << c.what;
        EXPECT_EQ(page, TestPage()) << c.what;
    }
}

TEST_F(PagePass, MatchingAloneConvertsThroughTheProfiles) {
    settings.colorMatching = 1;
    std::vector<uint8_t> page = TestPage();
    ASSERT_EQ(Run(page, nullptr), 1);
    std::vector<uint8_t> expected = TestPage();
    MatchThroughProfiles(expected.data(), kWidth * kHeight);
    // With only matching on, the page equals Little CMS's own conversion. The NE check shows that
    // these profiles change this page at all.
    EXPECT_EQ(page, expected);
    EXPECT_NE(page, TestPage());
}

TEST_F(PagePass, EveryStageInItsOrder) {
    // EveryStageOn turns each stage on, and the page must equal Reference's ordered stages
    // exactly.
    settings = filter_test::EveryStageOn(settings);
    std::vector<uint8_t> page = TestPage();
    int16_t err = -1;
    ASSERT_EQ(Run(page, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    std::vector<uint8_t> expected = TestPage();
    Reference(expected.data(), kWidth, kHeight, true);
    EXPECT_EQ(page, expected);

    // The same stages with the matching left out give another page: the match took part.
    std::vector<uint8_t> unmatched = TestPage();
    Reference(unmatched.data(), kWidth, kHeight, false);
    EXPECT_NE(page, unmatched);
}

// Region 17 x 11 at (9, 13): only that band changes. It goes through every stage as a block of its
// own, and then its first two rows turn white.
TEST_F(PagePass, RegionPassWorksOnTheRegionAndWhitensItsTopRows) {
    settings = filter_test::EveryStageOn(settings);
    const uint32_t rw = 17, rh = 11, rx = 9, ry = 13;
    std::vector<uint8_t> page = TestPage();
    ASSERT_EQ(Run(page, nullptr, rw, rh, rx, ry), 1);

    std::vector<uint8_t> expected = TestPage();
    std::vector<uint8_t> band;
    // Cuts the region out row by row: row y starts at pixel y * 40 + 9 and spans 17 pixels.
    for (uint32_t y = ry; y < ry + rh; ++y)
        band.insert(band.end(), &expected[3 * (y * kWidth + rx)],
                    &expected[3 * (y * kWidth + rx + rw)]);
    Reference(band.data(), rw, rh, true);
    // 2 rows x 17 pixels x 3 bytes = 102 bytes set to 0xFF at the band's top.
    std::memset(band.data(), 0xFF, 2 * 3 * rw);
    for (uint32_t i = 0; i < rh; ++i)
        std::memcpy(&expected[3 * ((ry + i) * kWidth + rx)], &band[3 * i * rw], 3 * rw);
    EXPECT_EQ(page, expected);
}

TEST_F(PagePass, RegionPassWithEverySwitchOff) {
    std::vector<uint8_t> page = TestPage();
    ASSERT_EQ(Run(page, nullptr, 5, 4, 30, 26), 1);
    std::vector<uint8_t> expected = TestPage();
    // With every switch off, a 5 x 4 region at (30, 26) changes only its top two rows, 26 and 27.
    // Each gets 15 bytes of 0xFF from pixel 30.
    for (uint32_t y = 26; y < 28; ++y) std::memset(&expected[3 * (y * kWidth + 30)], 0xFF, 15);
    EXPECT_EQ(page, expected);
}

TEST_F(PagePass, SwapCoversTheWholePageAndTheRegionWidthStays) {
    std::vector<uint8_t> swapped = TestPage();
    // swap 1 exchanges the first and third byte of every pixel.
    for (size_t i = 0; i < swapped.size(); i += 3) std::swap(swapped[i], swapped[i + 2]);

    std::vector<uint8_t> page = TestPage();
    ASSERT_EQ(Run(page, nullptr, 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(page, swapped);

    page = TestPage();
    // A 10 x 2 region at the origin with swap on still swaps all 40 x 30 pixels. Its two top rows,
    // 30 bytes each, turn white.
    ASSERT_EQ(Run(page, nullptr, 10, 2, 0, 0, 1), 1);
    std::vector<uint8_t> expected = swapped;
    for (int y = 0; y < 2; ++y) std::memset(&expected[3 * y * kWidth], 0xFF, 30);
    EXPECT_EQ(page, expected);

    // The handle now holds the region's width: a further pass swaps 10 x 30 pixels only.
    ASSERT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
    // 10 pixels a row over 30 rows gives 900 bytes, taken as one run from the page start, as the
    // pass does with its stored width.
    for (size_t i = 0; i < 10 * kHeight * 3; i += 3) std::swap(expected[i], expected[i + 2]);
    EXPECT_EQ(page, expected);
}

TEST_F(PagePass, RegionsThatDoNotFitAreRefusedBeforeAnythingChanges) {
    struct Case {
        uint32_t w, h, x, y;
    };
    // Each case must fail with FILTER_ERROR_ARGUMENT and leave the page untouched. The cases are a
    // zero side, a height of 1, regions past either edge of the 40 x 30 page, sums that wrap in 32
    // bits, and height 4097.
    const Case cases[] = {
        {10, 0, 0, 0},    {0, 10, 0, 0},         {10, 1, 0, 0},
        {41, 5, 0, 0},    {10, 5, 31, 0},        {10, 5, 0, 26},
        {10, 31, 0, 0},   {0xFFFFFFFF, 5, 2, 0}, {10, 5, UINT32_MAX - 4, 0},
        {10, 4097, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> page = TestPage();
        int16_t err = -1;
        EXPECT_EQ(Run(page, &err, c.w, c.h, c.x, c.y, 1), 0) << c.w << "x" << c.h;
        EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
        EXPECT_EQ(page, TestPage()) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST_F(PagePass, PageSizesThatInitpageRefuses) {
    // Zero or negative sides are refused, and so is INT_MAX x 1.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {10, -1}, {INT_MAX, 1}}) {
        int16_t err = -1;
        EXPECT_EQ(env.api.initpage(handle->get(), w, h, 0, &err), 0) << w << "x" << h;
        EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    }
    std::vector<uint8_t> page(3, 7);
    int16_t err = -1;
    // After only refused initpage calls the handle has no page size, so filterDo fails with
    // FILTER_ERROR_ARGUMENT.
    EXPECT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, &err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
}

TEST_F(PagePass, AColourWorldThatCannotBeBuiltFailsThePage) {
    // An RGB profile with no transform in it: it opens, but no colour world can use it.
    colormatch::testing::WriteTagless(env.HostPath("Empty.icc"), cmsSigOutputClass, cmsSigRgbData);

    settings.colorMatching = 1;
    const std::string path = env.WindowsPath("Empty.icc");
    // Only the output path is replaced; the input profile stays the handle's own.
    std::memset(settings.outputProfile, 0, sizeof settings.outputProfile);
    std::memcpy(settings.outputProfile, path.data(), path.size());
    std::vector<uint8_t> page = TestPage();
    int16_t err = -1;
    EXPECT_EQ(Run(page, &err), 0);
    // The real library reports a profile it opened but cannot build a world from as
    // FILTER_ERROR_PROFILE.
    EXPECT_EQ(err, FILTER_ERROR_PROFILE);
}

TEST_F(PagePass, ValuesFromAnyApplicationAreSafe) {
    struct Case {
        int32_t gamma, brightness, contrast, saturation, balance, amount, threshold;
    };
    // Values out of range, up to both ends of int32, for gamma, the steps, balance, amount and
    // threshold must still give a pass that returns 1.
    const Case cases[] = {
        {65535, 1000, -1000, 1000, 99, INT_MAX, -1},
        {-1, INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX},
        {0, 21, -21, 21, -21, -1, INT_MIN},
    };
    for (const Case& c : cases) {
        // The chained assignment switches on both colour adjustment and the unsharp mask.
        settings.colorAdjust = settings.unsharpMask = 1;
        settings.gamma = c.gamma;
        settings.brightness = c.brightness;
        settings.contrast = c.contrast;
        settings.saturation = c.saturation;
        settings.cyanRed = settings.magentaGreen = settings.yellowBlue = c.balance;
        settings.amount = c.amount;
        settings.threshold = c.threshold;
        std::vector<uint8_t> page = TestPage();
        EXPECT_EQ(Run(page, nullptr), 1);
    }
}

}  // namespace
