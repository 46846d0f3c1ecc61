// The module's colour adjustment and unsharp mask against their formulas written out step by
// step: every colour through brightness, contrast and saturation, and pages large enough to be
// spread over the cores through both adjustment stages and the unsharp mask.
#include <gtest/gtest.h>

#include <AdjustmentStages.h>
#include <ToneAdjustments.h>
#include <UnsharpMask.h>

#include <climits>
#include <random>
#include <vector>

#include "stage_formulas.h"
#include "sanitizers.h"

namespace {

// Under AddressSanitizer both roads run about ten times slower, so there the tests take every
// 17th red level, 0 and 255 among them (each green and blue level still appears with every red
// level taken).
constexpr int kRedStep = kUnderAddressSanitizer ? 17 : 1;

// Every colour of one red level, green varying slowest: a row of 65,536 pixels.
std::vector<uint8_t> ColoursOfRed(int red) {
    std::vector<uint8_t> row(3 * 65536);
    for (int g = 0; g < 256; ++g)
        for (int b = 0; b < 256; ++b) {
            uint8_t* p = &row[3 * (256 * g + b)];
            p[0] = static_cast<uint8_t>(red);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
        }
    return row;
}

// The first pixel where two rows differ, as text.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            return "pixel " + std::to_string(i / 3) + ": " + std::to_string(a[i]) + " " +
                   std::to_string(a[i + 1]) + " " + std::to_string(a[i + 2]) + " against " +
                   std::to_string(b[i]) + " " + std::to_string(b[i + 1]) + " " +
                   std::to_string(b[i + 2]);
    return "none";
}

// `stage` and `formula` (each on a row of bytes) give the same bytes for every colour.
template <typename Stage, typename Formula>
void EveryColourAlike(const Stage& stage, const Formula& formula, const std::string& what) {
    for (int red = 0; red < 256; red += kRedStep) {
        std::vector<uint8_t> fast = ColoursOfRed(red);
        std::vector<uint8_t> expected = fast;
        stage(static_cast<int32_t>(fast.size()), fast.data());
        formula(static_cast<int32_t>(expected.size()), expected.data());
        ASSERT_TRUE(fast == expected)
            << what << ", red " << red << ": " << FirstDifference(fast, expected);
    }
}

TEST(StageFormulas, BrightnessAndContrastOfEveryColour) {
    struct Case {
        int32_t brightness, contrast;
    };
    const Case cases[] = {{0, 0}, {20, 0},  {-20, 0}, {0, 20},    {0, -20},
                          {5, 8}, {-7, 13}, {20, 20}, {-20, -20}, {1000, INT_MIN}};
    for (const Case& c : cases)
        EveryColourAlike(
            [&](int32_t n, uint8_t* row) {
                filter::AdjustBrightnessContrast(n, row, c.brightness, c.contrast);
            },
            [&](int32_t n, uint8_t* row) {
                filter_test::BrightnessContrastFormula(n, row, c.brightness, c.contrast);
            },
            "brightness " + std::to_string(c.brightness) + " contrast " +
                std::to_string(c.contrast));
}

TEST(StageFormulas, SaturationOfEveryColour) {
    for (int32_t saturation : {-20, -7, -1, 1, 6, 20, 21, INT_MIN})
        EveryColourAlike(
            [&](int32_t n, uint8_t* row) { filter::AdjustSaturation(n, row, saturation); },
            [&](int32_t n, uint8_t* row) { filter_test::SaturationFormula(n, row, saturation); },
            "saturation " + std::to_string(saturation));
}

// A card-sized page: smooth ramps, a sharp-edged block and noise, so that every stage shows.
std::vector<uint8_t> Page(int32_t width, int32_t height, unsigned seed) {
    std::vector<uint8_t> page(3 * static_cast<size_t>(width) * height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &page[3 * (static_cast<size_t>(y) * width + x)];
            const bool block = x > width / 3 && x < width / 2 && y > height / 3;
            p[0] = static_cast<uint8_t>(block ? 230 : 255 * x / width);
            p[1] = static_cast<uint8_t>(block ? 30 : 255 * y / height);
            p[2] = static_cast<uint8_t>(random() % 256);
        }
    return page;
}

TEST(StageFormulas, AdjustmentStagesOfAPageSpreadOverTheCores) {
    constexpr int32_t kWidth = 1050, kHeight = 420;
    FilterSettings s{};
    s.gamma = 140;
    s.brightness = 5;
    s.contrast = 8;
    s.saturation = 6;
    s.cyanRed = 4;
    s.magentaGreen = -3;
    s.yellowBlue = 7;
    std::vector<uint8_t> page = Page(kWidth, kHeight, 33);
    std::vector<uint8_t> expected = page;
    filter::ToneStage(s, page.data(), kWidth, kHeight);
    filter::ColourStage(s, page.data(), kWidth, kHeight);

    const int32_t rowBytes = 3 * kWidth;
    filter::ByteLut red, green, blue;
    filter::BuildBalanceLut(red, s.cyanRed);
    filter::BuildBalanceLut(green, s.magentaGreen);
    filter::BuildBalanceLut(blue, s.yellowBlue);
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = &expected[static_cast<size_t>(y) * rowBytes];
        filter::ApplyGamma(rowBytes, row, static_cast<uint16_t>(s.gamma));
        filter_test::BrightnessContrastFormula(rowBytes, row, s.brightness, s.contrast);
        filter_test::SaturationFormula(rowBytes, row, s.saturation);
        filter::ApplyChannelLut(1, rowBytes, row, red);
        filter::ApplyChannelLut(2, rowBytes, row, green);
        filter::ApplyChannelLut(3, rowBytes, row, blue);
    }
    EXPECT_TRUE(page == expected) << FirstDifference(page, expected);
}

TEST(StageFormulas, UnsharpMaskOfImagesOfEverySize) {
    struct Size {
        int32_t width, height;
    };
    // Single lines and columns, heights around the window's, the widest line, and pages large
    // enough for several cores (the widest line in two slices of 20 lines).
    const Size sizes[] = {{1, 1}, {1, 9},    {9, 1},     {2, 2},     {5, 3},      {7, 4},
                          {3, 6}, {4094, 5}, {4094, 40}, {640, 200}, {257, 1031}, {1050, 420}};
    struct Setting {
        int32_t threshold, amount;
    };
    const Setting settings[] = {{10, 130},      {4, 200},           {0, 25},     {-1, 325}, {2, -1},
                                {INT_MAX, 100}, {INT_MIN, INT_MAX}, {3, INT_MIN}};
    unsigned seed = 0;
    for (const Size& size : sizes) {
        for (const Setting& setting : settings) {
            std::vector<uint8_t> image = Page(size.width, size.height, ++seed);
            std::vector<uint8_t> expected = image;
            filter::UnsharpMask(image.data(), size.width, size.height, setting.threshold,
                                setting.amount);
            filter_test::UnsharpMaskFormula(expected.data(), size.width, size.height,
                                            setting.threshold, setting.amount);
            ASSERT_TRUE(image == expected)
                << size.width << " x " << size.height << ", threshold " << setting.threshold
                << ", amount " << setting.amount << ": " << FirstDifference(image, expected);
        }
    }
}

// The stages take gamma folded into the tables of brightness and contrast, and saturation and
// the balances in one pass; every colour (in one row of a stage) against the operations one by
// one, saturation 0 (balances alone) among the settings.
TEST(StageFormulas, AdjustmentStagesOfEveryColour) {
    struct Case {
        int32_t gamma, brightness, contrast, saturation, cyanRed, magentaGreen, yellowBlue;
    };
    const Case cases[] = {{140, 5, 8, 6, 4, -3, 7},
                          {100, 0, 0, 0, 0, 0, 0},
                          {30, -20, 20, 0, -20, 20, 3},
                          {250, 20, -20, -20, 20, -20, -13},
                          {0, 1000, INT_MIN, INT_MIN, 1000, INT_MIN, 0}};
    for (const Case& c : cases) {
        FilterSettings s{};
        s.gamma = c.gamma;
        s.brightness = c.brightness;
        s.contrast = c.contrast;
        s.saturation = c.saturation;
        s.cyanRed = c.cyanRed;
        s.magentaGreen = c.magentaGreen;
        s.yellowBlue = c.yellowBlue;
        filter::ByteLut red, green, blue;
        filter::BuildBalanceLut(red, s.cyanRed);
        filter::BuildBalanceLut(green, s.magentaGreen);
        filter::BuildBalanceLut(blue, s.yellowBlue);
        EveryColourAlike(
            [&](int32_t n, uint8_t* row) {
                filter::ToneStage(s, row, n / 3, 1);
                filter::ColourStage(s, row, n / 3, 1);
            },
            [&](int32_t n, uint8_t* row) {
                filter::ApplyGamma(n, row, static_cast<uint16_t>(s.gamma));
                filter_test::BrightnessContrastFormula(n, row, s.brightness, s.contrast);
                if (s.saturation != 0) filter_test::SaturationFormula(n, row, s.saturation);
                filter::ApplyChannelLut(1, n, row, red);
                filter::ApplyChannelLut(2, n, row, green);
                filter::ApplyChannelLut(3, n, row, blue);
            },
            "gamma " + std::to_string(c.gamma) + " saturation " + std::to_string(c.saturation));
    }
}

// Thresholds about the largest difference of two bytes, on noise that has differences of every
// size: 254 marks the bytes that differ by 255, 255 and more mark none.
TEST(StageFormulas, UnsharpMaskThresholdsAboutTheLargestDifference) {
    constexpr int32_t kWidth = 64, kHeight = 40;
    std::vector<uint8_t> noise(3 * kWidth * kHeight);
    std::mt19937 random(7);
    for (uint8_t& byte : noise) byte = random() % 2 ? 255 : static_cast<uint8_t>(random() % 3);
    for (int32_t threshold : {252, 253, 254, 255, 256}) {
        std::vector<uint8_t> image = noise;
        std::vector<uint8_t> expected = noise;
        filter::UnsharpMask(image.data(), kWidth, kHeight, threshold, 130);
        filter_test::UnsharpMaskFormula(expected.data(), kWidth, kHeight, threshold, 130);
        ASSERT_TRUE(image == expected)
            << "threshold " << threshold << ": " << FirstDifference(image, expected);
        if (threshold < 255) {
            EXPECT_TRUE(image != noise) << "threshold " << threshold;
        }
    }
}

}  // namespace
