// The print host's readers of outside files: picture files and printer data streams.
#include <gtest/gtest.h>
#include <winplat/control/sandbox.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "PrinterStream.h"
#include "RgbImage.h"

namespace printhost {

namespace {

std::string WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A 2 x 2 bottom-up 24-bit BMP: top row red, green; bottom row blue, white.
std::vector<uint8_t> SmallBmp() {
    std::vector<uint8_t> b(54 + 2 * 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[14] = 40;
    b[18] = 2;
    b[22] = 2;
    b[26] = 1;
    b[28] = 24;
    const uint8_t rows[2][6] = {{255, 0, 0, 255, 255, 255}, {0, 0, 255, 0, 255, 0}};  // B, G, R
    for (int r = 0; r < 2; ++r) std::copy(rows[r], rows[r] + 6, b.begin() + 54 + 8 * r);
    return b;
}

std::vector<uint8_t> Header() {
    return {0x01, 0x40, 0x12, 0x00, 0x01, 0x02, 0x00, 0x90, 0x06, 0x1A, 0x04,
            0x01, 0x64, 0x64, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}

}  // namespace

TEST(PictureFiles, ReadsABmpAndRefusesBrokenOnes) {
    winplat::control::Sandbox box;
    const std::string path = box.Root() + "/small.bmp";
    const RgbImage image = ReadPicture(WriteBytes(path, SmallBmp()));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(std::vector<uint8_t>(image.At(0, 0), image.At(0, 0) + 3),
              (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(image.At(0, 1), image.At(0, 1) + 3),
              (std::vector<uint8_t>{0, 0, 255}));

    std::vector<uint8_t> truncated = SmallBmp();
    truncated.resize(60);
    std::vector<uint8_t> huge = SmallBmp();
    huge[22] = 0xFF;
    huge[23] = 0xFF;
    huge[24] = 0xFF;
    huge[25] = 0x7F;
    std::vector<uint8_t> compressed = SmallBmp();
    compressed[30] = 1;
    for (const auto& bytes :
         {truncated, huge, compressed, std::vector<uint8_t>{'B', 'M'},
          std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 0}, std::vector<uint8_t>{0xFF, 0xD8, 0xFF}})
        EXPECT_THROW(ReadPicture(WriteBytes(path, bytes)), std::runtime_error);
}

TEST(PictureFiles, PngRoundTrip) {
    winplat::control::Sandbox box;
    RgbImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    WritePng(image, box.Root() + "/card.png");
    const RgbImage back = ReadPicture(box.Root() + "/card.png");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PrinterStream, TurnsTheRasterBackIntoTheCard) {
    std::vector<uint8_t> stream = Header();
    std::vector<uint8_t> raster(3 * 1050 * 1680, 0xFF);
    raster[3 * 1679] = 0x11;        // line 0, last pixel: the card's top-left pixel
    raster[3 * (1680 + 0)] = 0x22;  // line 1, first pixel: column 1 of the bottom row
    stream.insert(stream.end(), raster.begin(), raster.end());
    const std::vector<uint8_t> alone = Header();
    stream.insert(stream.end(), alone.begin(), alone.end());  // a page sent without raster

    const std::vector<StreamPage> pages = ReadPrinterStream(stream);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_TRUE(pages[0].hasRaster);
    EXPECT_EQ(pages[0].copies, 2);
    EXPECT_EQ(pages[0].card.width, 1050);
    EXPECT_EQ(pages[0].card.height, 1680);
    EXPECT_EQ(pages[0].card.At(0, 0)[0], 0x11);
    EXPECT_EQ(pages[0].card.At(1, 1679)[0], 0x22);
    EXPECT_FALSE(pages[1].hasRaster);

    stream[22 + raster.size()] = 0x02;  // no page header where one belongs
    EXPECT_THROW(ReadPrinterStream(stream), std::runtime_error);
    EXPECT_THROW(ReadPrinterStream({0x01, 0x40}), std::runtime_error);
}

}  // namespace printhost
