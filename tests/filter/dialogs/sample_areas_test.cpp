#include <gtest/gtest.h>
#include <winplat/control/painting.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdjustmentDialog.h"
#include "ResourceIds.h"
#include "bmp_files.h"
#include "dialog_scene.h"
#include "fake_resize.h"
#include "filter_module.h"
#include "page_pass_reference.h"

// The module's resource table, built into this program.
extern "C" const WINPLAT_RESOURCE winplat_resources[];

namespace {

using namespace filter;
using namespace filter_test;
using namespace winplat::control;
using Bytes = std::vector<uint8_t>;

// Bitmap 158 as top-down rows, read from the resource table without the module's code.
Bytes SampleRows() {
    for (const WINPLAT_RESOURCE* r = winplat_resources; r->type; ++r) {
        if (r->type != RT_BITMAP || r->name != MAKEINTRESOURCEW(kSampleBitmap)) continue;
        AreaPicture dib{};
        std::memcpy(&dib.header, r->data, sizeof dib.header);
        const auto* bits = static_cast<const uint8_t*>(r->data) + sizeof dib.header;
        dib.bits.assign(bits, bits + (r->size - sizeof dib.header));
        return AreaRows(dib);
    }
    return {};
}

// The 120 x 90 pixels the dialog shows from an area's anchor on, as top-down rows.
Bytes ShownPixels(HWND dialog, int anchor) {
    RECT place{};
    GetWindowRect(GetDlgItem(dialog, anchor), &place);
    POINT origin{place.left, place.top};
    ScreenToClient(dialog, &origin);
    const Picture shown = WindowPixels(dialog);
    Bytes rows;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            if (origin.x + x >= shown.width || origin.y + y >= shown.height) return {};
            const COLORREF c = shown.At(origin.x + x, origin.y + y);
            rows.insert(rows.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    return rows;
}

// Whether 90 shown rows of 120 pixels are `rows` stretched in height: every shown row is one
// of them, in their order, and none of them is left out (rows that are alike may stand for each
// other, so every way through them is followed).
bool IsStretchOf(const Bytes& shown, const Bytes& rows) {
    constexpr size_t kRow = 3 * 120;
    const size_t count = rows.size() / kRow;
    if (shown.size() != 90 * kRow || rows.size() % kRow || count == 0) return false;
    const auto same = [&](size_t y, size_t r) {
        return std::equal(shown.begin() + y * kRow, shown.begin() + (y + 1) * kRow,
                          rows.begin() + r * kRow);
    };
    std::vector<bool> at(count, false);  // the source rows that shown row y can be
    at[0] = same(0, 0);
    for (size_t y = 1; y < 90; ++y) {
        std::vector<bool> next(count, false);
        for (size_t r = 0; r < count; ++r) next[r] = (at[r] || (r > 0 && at[r - 1])) && same(y, r);
        at = std::move(next);
    }
    return at[count - 1];
}

// The module is loaded, with its own sandbox, before the dialogs' scene makes the current one.
class SampleAreas : public ::testing::Test {
  protected:
    void SetUp() override {
        module.Load();
        settings = DefaultSettings(module.api);
        scene = std::make_unique<DialogScene>(false);
    }
    void TearDown() override { EXPECT_EQ(scene->Failures(), std::vector<std::string>{}); }

    void Run(ModalScript script) {
        ExpectModal(ModalKind::kDialog, u"CORRECT_UI", std::move(script));
        int16_t err = 0;
        ShowAdjustmentDialog(nullptr, settings, scene->resize, scene->profiles, &err);
    }
    // The upper area against the page pass of the same picture with the dialog's values now.
    void ExpectUpperAdjusted(HWND dialog, const Bytes& picture, int32_t width, int32_t height,
                             const FilterSettings& values, const std::string& step) {
        const Bytes expected = PagePassAdjusted(module.api, values, picture, width, height);
        EXPECT_EQ(AreaRows(ShownSampleAreas().upper), RowsFrom(expected, width, 2)) << step;
        EXPECT_EQ(ShownSampleAreas().upper.header.biHeight, height - 2) << step;
        EXPECT_TRUE(
            IsStretchOf(ShownPixels(dialog, kUpperSampleArea), RowsFrom(expected, width, 2)))
            << step;
    }

    FilterModule module;
    std::unique_ptr<DialogScene> scene;
    FilterSettings settings{};
};

// Each step changes the dialog and the values it should then hold.
struct Step {
    const char* name;
    std::function<void(HWND)> act;
    std::function<void(FilterSettings&)> expect;
};

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"colour adjustment on", [](HWND d) { Click(d, kColorAdjustSwitch); },
         [](FilterSettings& s) { s.colorAdjust = 1; }},
        {"gamma", [](HWND d) { Slide(d, kGammaSlider, 170, TB_THUMBTRACK); },
         [](FilterSettings& s) { s.gamma = 170; }},
        {"brightness",
         [](HWND d) {
             Type(d, kBrightnessEdit, u"6");
             Leave(d, kBrightnessEdit);
         },
         [](FilterSettings& s) { s.brightness = 6; }},
        {"contrast", [](HWND d) { Slide(d, kContrastSlider, -9); },
         [](FilterSettings& s) { s.contrast = -9; }},
        {"saturation", [](HWND d) { Slide(d, kSaturationSlider, 14); },
         [](FilterSettings& s) { s.saturation = 14; }},
        {"balances",
         [](HWND d) {
             Slide(d, kCyanRedSlider, 8);
             Slide(d, kMagentaGreenSlider, -12);
             Slide(d, kYellowBlueSlider, 20);
         },
         [](FilterSettings& s) {
             s.cyanRed = 8;
             s.magentaGreen = -12;
             s.yellowBlue = 20;
         }},
        {"unsharp mask on", [](HWND d) { Click(d, kUnsharpMaskSwitch); },
         [](FilterSettings& s) { s.unsharpMask = 1; }},
        {"amount and threshold",
         [](HWND d) {
             Slide(d, kAmountSlider, 300);
             Slide(d, kThresholdSlider, 2);
         },
         [](FilterSettings& s) {
             s.amount = 300;
             s.threshold = 2;
         }},
        {"colour adjustment off", [](HWND d) { Click(d, kColorAdjustSwitch); },
         [](FilterSettings& s) { s.colorAdjust = 0; }},
    };
    return steps;
}

TEST_F(SampleAreas, TheUpperAreaShowsTheSampleAsThePagePassAdjustsIt) {
    const Bytes sample = SampleRows();
    ASSERT_EQ(sample.size(), 120u * 90 * 3);
    Run([&](HWND d) {
        // Painted at opening: with every switch off both areas show the sample without its top
        // two rows.
        EXPECT_TRUE(IsStretchOf(ShownPixels(d, kUpperSampleArea), RowsFrom(sample, 120, 2)));
        EXPECT_TRUE(IsStretchOf(ShownPixels(d, kLowerSampleArea), RowsFrom(sample, 120, 2)));
        FilterSettings values = settings;
        for (const Step& step : Steps()) {
            step.act(d);
            step.expect(values);
            ExpectUpperAdjusted(d, sample, 120, 90, values, step.name);
        }
        Click(d, IDOK);
    });
}

TEST_F(SampleAreas, AUsersPictureIsCroppedResizedAndShownInBothAreas) {
    const PixelColour photo = [](int32_t x, int32_t y) {
        return Rgb{static_cast<uint8_t>(x * 255 / 300), static_cast<uint8_t>((x + y) & 0xFF),
                   static_cast<uint8_t>(y * 2)};
    };
    scene->Store("C:\\wide.bmp", MakeBmp({300, 180}, photo));  // wider than 4:3: 240 x 180 kept
    scene->Store("C:\\narrow.bmp", MakeBmp({119, 90}, photo));
    for (const char16_t* path : {u"C:\\wide.bmp", u"C:\\narrow.bmp"})
        ExpectModal(ModalKind::kFileChooser, u"Load bitmap file",
                    [path](HWND) { ChooseFile(path); });
    const auto cropped = [&](int32_t x, int32_t y) { return photo(x + 30, y); };
    int32_t height = 0;
    const Bytes picture = NearestResize(RgbRows(240, 180, cropped), 240, 180, 120, height);
    ASSERT_EQ(height, 90);
    Run([&](HWND d) {
        Click(d, kLoadBitmapButton);
        EXPECT_EQ(AreaRows(ShownSampleAreas().lower), RowsFrom(picture, 120, 2));
        EXPECT_TRUE(IsStretchOf(ShownPixels(d, kLowerSampleArea), RowsFrom(picture, 120, 2)));
        // With every switch off both areas show the same pixels.
        EXPECT_EQ(AreaRows(ShownSampleAreas().upper), AreaRows(ShownSampleAreas().lower));
        FilterSettings values = settings;
        for (const Step& step : Steps()) {
            step.act(d);
            step.expect(values);
            ExpectUpperAdjusted(d, picture, 120, 90, values, step.name);
        }
        // A load that fails keeps the picture.
        Click(d, kLoadBitmapButton);
        EXPECT_EQ(AreaRows(ShownSampleAreas().lower), RowsFrom(picture, 120, 2));
        ExpectUpperAdjusted(d, picture, 120, 90, values, "after a failed load");
        Click(d, IDOK);
    });
    EXPECT_EQ(scene->Messages(),
              std::vector<std::string>{"Load bitmap file: Can not load bitmap file."});
    const auto calls = TakeFileChooserCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].filter, std::u16string(u"bmp file (*.bmp)\0*.bmp", 22));
    EXPECT_EQ(calls[1].initialFile, u"wide.bmp");
    EXPECT_EQ(calls[1].initialFolder, u"C:");
}

TEST_F(SampleAreas, OutOfRangeValuesGoThroughTheSameLimitedOperationsAsAPage) {
    settings.colorAdjust = settings.unsharpMask = 1;
    settings.gamma = 20;
    settings.brightness = 127;
    settings.contrast = -128;
    settings.saturation = 90;
    settings.cyanRed = -100;
    settings.amount = 65535;
    settings.threshold = 255;
    const Bytes sample = SampleRows();
    Run([&](HWND d) {
        // The working values stay as they came until a row is touched.
        Click(d, kColorMatchingSwitch);
        ExpectUpperAdjusted(d, sample, 120, 90, settings, "out of range");
        Click(d, IDCANCEL);
    });
}

}  // namespace
