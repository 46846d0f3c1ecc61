/*
 * Tests the library's 8-bit lookup table. MatchMakeIccLut fills one three-byte entry for every
 * 24-bit colour from the current colour world and refuses any channel count other than three
 * without touching the buffer. MatchPixelMapIccLut then replaces each pixel with its entry,
 * needing no world.
 */
#include "fixture.h"

#include <algorithm>

namespace colormatch::testing {
namespace {

// The first sample varies fastest. For example, (1, 2, 3) gives (1 + 512 + 196608)·3 = 591363.
size_t Entry(int c0, int c1, int c2) {
    return (static_cast<size_t>(c0) + 256 * c1 + 65536 * c2) * 3;
}

TEST_F(ColorMatchTest, LookupTableHoldsTheColourWorldsConversionOfEveryColour) {
    World(Srgb(), Printer());
    std::vector<uint8_t> table(SDKCM_MATCH_LUT_BYTES);
    // 3 is the channel count; the table is filled from the world built just above.
    ASSERT_EQ(cm.MatchMakeIccLut(3, table.data()), SDKCM_SUCCESS);

    // The first sample varies fastest.
    std::vector<uint8_t> pixels = TestPixels(3);
    std::vector<uint8_t> expected = Match(pixels, 3, 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const uint8_t* entry = &table[Entry(pixels[i], pixels[i + 1], pixels[i + 2])];
        // Compared in place: the message's copies are made only for an entry that differs.
        ASSERT_TRUE(std::equal(entry, entry + 3, &expected[i]))
            << "entry " << int(pixels[i]) << "," << int(pixels[i + 1]) << "," << int(pixels[i + 2])
            << " holds " << ::testing::PrintToString(std::vector<uint8_t>(entry, entry + 3))
            << ", the world gives "
            << ::testing::PrintToString(std::vector<uint8_t>(&expected[i], &expected[i + 3]));
    }

    // Converting through the table gives what the colour world gives.
    PixelMap map{static_cast<int32_t>(pixels.size() / 3), 1, 3, 0, pixels.data()};
    // The page is converted in place through the table alone, with no world handle passed.
    ASSERT_EQ(cm.MatchPixelMapIccLut(&map, &map, table.data()), SDKCM_SUCCESS);
    EXPECT_EQ(pixels, expected);
}

TEST_F(ColorMatchTest, LookupTableOnlyForThreeChannels) {
    World(Srgb(), Printer());
    const std::vector<uint8_t> untouched(SDKCM_MATCH_LUT_BYTES, 0x5A);
    std::vector<uint8_t> table = untouched;
    for (int32_t channels : {0, 1, 4}) {
        // Every refused count must leave each byte of the 0x5A fill in place.
        EXPECT_EQ(cm.MatchMakeIccLut(channels, table.data()), SDKCM_SOURCE_FAILED);
        EXPECT_TRUE(table == untouched) << channels << " channels";
    }
}

// Table lookups need no colour world and step 3 bytes per pixel whatever the maps say.
TEST_F(ColorMatchTest, TableLookupReplacesEachPixelByItsEntry) {
    std::vector<uint8_t> table(SDKCM_MATCH_LUT_BYTES);
    for (int c2 = 0; c2 < 256; ++c2)
        for (int c1 = 0; c1 < 256; ++c1)
            for (int c0 = 0; c0 < 256; ++c0) {
                // Each entry is built from its own index, so every output byte shows which colour
                // was looked up. For example, (1, 2, 3) gives 3, 254 and 2 ^ 0x0F.
                uint8_t* entry = &table[Entry(c0, c1, c2)];
                entry[0] = static_cast<uint8_t>(c2);
                entry[1] = static_cast<uint8_t>(255 - c0);
                entry[2] = static_cast<uint8_t>(c1 ^ 0x0F);
            }
    std::vector<uint8_t> pixels = {1, 2, 3, 250, 128, 0, 7, 7, 7, 0xEE};
    // The source says three pixels four bytes apart and the destination says zero width. The
    // expected bytes show that three pixels are read and written at three bytes each, so the tenth
    // byte, 0xEE, stays untouched. The second pixel, 250 128 0, becomes 0, 5, 128 ^ 0x0F.
    PixelMap source{3, 1, 4, 0, pixels.data()};
    PixelMap destination{0, 0, 4, 0, pixels.data()};
    ASSERT_EQ(cm.MatchPixelMapIccLut(&source, &destination, table.data()), SDKCM_SUCCESS);
    EXPECT_EQ(pixels,
              (std::vector<uint8_t>{3, 254, 2 ^ 0x0F, 0, 5, 128 ^ 0x0F, 7, 248, 7 ^ 0x0F, 0xEE}));
}

}  // namespace
}  // namespace colormatch::testing
