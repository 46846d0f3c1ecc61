/*
 * Checks the module's built-in resources under the dialog scene: the sample picture against the
 * bitmap that drops its top two rows, and colours the sample must contain. It also checks the six
 * one-colour swatches, and the two dialog templates' captions, item counts and unique control ids.
 * Bitmap resources are read as bottom-up rows of blue, green, red padded to four bytes, while the
 * sample comes back as top-down red, green, blue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DialogTemplates.h"
#include "ResourceIds.h"
#include "SampleBitmaps.h"
#include "dialog_scene.h"

namespace {

using namespace filter;
using namespace filter_test;

TEST(FilterResources, TheLowerSampleIsTheSampleWithoutItsTopTwoRowsPixelForPixel) {
    // The scene registers the resource table under kDialogInstance, which every lookup below uses.
    DialogScene scene;
    const auto sample = SamplePicture(kDialogInstance);
    const auto lower = BitmapResource(kDialogInstance, kSampleWithoutTopRowsBitmap);
    ASSERT_TRUE(sample && lower);
    EXPECT_EQ(sample->width, 120);
    EXPECT_EQ(sample->height, 90);
    EXPECT_EQ(lower->header.biWidth, 120);
    EXPECT_EQ(lower->header.biHeight, 88);
    // 120 pixels of three bytes is already a multiple of four, so the rows have no padding.
    const size_t stride = 360;
    for (int32_t y = 0; y < 88; ++y) {
        // Row y from the top is stored at 87 - y and matches sample row y + 2.
        const uint8_t* row = lower->bits.data() + (87 - y) * stride;  // bottom-up
        for (int32_t x = 0; x < 120; ++x) {
            const uint8_t* rgb = sample->pixels.data() + 3 * ((y + 2) * 120 + x);
            // Stored bytes are blue, green, red, hence the swapped indexes.
            ASSERT_EQ(row[3 * x + 2], rgb[0]) << x << "," << y;
            ASSERT_EQ(row[3 * x + 1], rgb[1]) << x << "," << y;
            ASSERT_EQ(row[3 * x], rgb[2]) << x << "," << y;
        }
    }
}

TEST(FilterResources, TheSampleHasSkySkinGreysAndSaturatedColours) {
    DialogScene scene;
    const auto sample = SamplePicture(kDialogInstance);
    ASSERT_TRUE(sample);
    // Returns true if any pixel passes the test; each kind only has to appear somewhere in the
    // picture.
    const auto has = [&](auto wanted) {
        for (size_t p = 0; p < sample->pixels.size(); p += 3)
            if (wanted(sample->pixels[p], sample->pixels[p + 1], sample->pixels[p + 2]))
                return true;
        return false;
    };
    EXPECT_TRUE(has([](int r, int g, int b) { return b > 200 && r < 100; })) << "sky";
    EXPECT_TRUE(has([](int r, int g, int b) { return r > 200 && g > 150 && b > 120 && r > b; }))
        << "skin";
    EXPECT_TRUE(has([](int r, int g, int b) { return r == 0 && g == 0 && b == 0; })) << "black";
    EXPECT_TRUE(has([](int r, int g, int b) { return r == g && g == b && r > 100 && r < 160; }))
        << "grey";
    EXPECT_TRUE(has([](int r, int g, int b) { return r == 255 && g == 0 && b == 0; })) << "red";
    EXPECT_TRUE(has([](int r, int g, int b) { return r == 0 && g == 255 && b == 255; })) << "cyan";
}

TEST(FilterResources, SwatchesAreTenByTenPixelsOfOneColour) {
    DialogScene scene;
    struct Case {
        WORD id;
        uint8_t red, green, blue;
    } cases[] = {{kBlueSwatch, 0, 0, 255},  {kYellowSwatch, 255, 255, 0},
                 {kRedSwatch, 255, 0, 0},   {kMagentaSwatch, 255, 0, 255},
                 {kGreenSwatch, 0, 255, 0}, {kCyanSwatch, 0, 255, 255}};
    for (const Case& c : cases) {
        const auto swatch = BitmapResource(kDialogInstance, c.id);
        ASSERT_TRUE(swatch) << c.id;
        EXPECT_EQ(swatch->header.biWidth, 10);
        EXPECT_EQ(swatch->header.biHeight, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Thirty bytes of pixels round up to a 32-byte row; with one colour throughout,
                // the row order does not matter.
                const uint8_t* p = swatch->bits.data() + y * 32 + 3 * x;
                EXPECT_EQ((std::vector<int>{p[2], p[1], p[0]}),
                          (std::vector<int>{c.red, c.green, c.blue}))
                    << c.id;
            }
    }
}

TEST(FilterResources, TemplatesHoldTheirCaptionsAndEveryControlOnce) {
    struct Case {
        const WINPLAT_DIALOG& dialog;
        std::u16string caption;
        size_t items;
    } cases[] = {{kAdjustmentDialogTemplate, u"Color adjustment", 70},
                 {kProfileDialogTemplate, u"Color Matching", 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.dialog.caption, c.caption);
        EXPECT_EQ(c.dialog.itemCount, c.items);
        std::vector<WORD> ids;
        for (UINT i = 0; i < c.dialog.itemCount; ++i)
            if (c.dialog.items[i].id != 0xFFFF) ids.push_back(c.dialog.items[i].id);
        std::sort(ids.begin(), ids.end());
        // The caption length tells the two cases apart in a failure message.
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << c.caption.size();
    }
}

}  // namespace
