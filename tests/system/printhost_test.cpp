// The print host's readers of outside files: picture files and printer data streams.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <winplat/control/gdi.h>
#include <winplat/control/sandbox.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "CardDrawing.h"
#include "PictureBuilder.h"
#include "PrintOptions.h"
#include "PrinterStream.h"
#include "RgbImage.h"

namespace printhost {

namespace {

// The page box that pictures are fitted into, 1050 by 1680 pixels. The card tests use the same
// size for the raster of one card.
constexpr PictureBox kPage{1050, 1680};

// Returns the path, so the call can be passed straight to ReadPicture. The ofstream is a temporary
// that is destroyed at the end of the statement, which closes the file and flushes its bytes
// before anything reads it.
std::string WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A 2 x 2 bottom-up 24-bit BMP: top row red, green; bottom row blue, white.
std::vector<uint8_t> SmallBmp() {
    // The headers take 54 bytes, a 14-byte file header and a 40-byte info header. Each row of 2
    // pixels is 6 bytes, padded to 8 because BMP rows are multiples of 4 bytes.
    std::vector<uint8_t> b(54 + 2 * 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Pixels start right after the headers, at byte 54.
    b[10] = 54;
    b[14] = 40;
    b[18] = 2;
    // The height is positive, so rows are stored bottom-up.
    b[22] = 2;
    b[26] = 1;
    b[28] = 24;
    // The first stored row is the picture's bottom row, so row 0 holds blue then white and row 1
    // holds red then green.
    const uint8_t rows[2][6] = {{255, 0, 0, 255, 255, 255}, {0, 0, 255, 0, 255, 0}};  // B, G, R
    for (int r = 0; r < 2; ++r) std::copy(rows[r], rows[r] + 6, b.begin() + 54 + 8 * r);
    return b;
}

std::vector<uint8_t> Header() {
    return {0x01, 0x40, 0x12, 0x00, 0x01, 0x02, 0x00, 0x90, 0x06, 0x1A, 0x04,
            0x01, 0x64, 0x64, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}

// A picture of the given size, each pixel from `colour(x, y)`: 4 bytes red, green, blue, alpha.
template <typename Colour>
std::vector<uint8_t> Rgba(int width, int height, Colour colour) {
    // Pixels are packed row by row with no padding, 4 bytes each, so the result holds 4 × width ×
    // height bytes.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 4> p = colour(x, y);
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
    return pixels;
}

std::vector<uint8_t> PngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only fills `size` with the bytes needed. The second call
    // writes into a buffer of that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    // The rows of `rgba` are taken as packed, since the row stride passed is 0.
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    // Shrinks the vector to the number of bytes the write reports.
    bytes.resize(size);
    return bytes;
}

// A baseline JPEG of the picture's colours, or of its four bytes a pixel as CMYK.
std::vector<uint8_t> JpegBytes(int width, int height, const std::vector<uint8_t>& rgba,
                               J_COLOR_SPACE space = JCS_RGB) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates this buffer and grows it as needed. It is released with free once
    // compression is finished.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    // Only the first 3 bytes of each RGBA pixel are used for RGB. For CMYK all 4 bytes are used,
    // so the alpha byte becomes K.
    const int components = space == JCS_CMYK ? 4 : 3;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One scanline is converted and written at a time.
    std::vector<uint8_t> row(components * width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[components * x + c] = rgba[4 * (y * width + x) + c];
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The size is read after jpeg_finish_compress, when all bytes have been written.
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Writes `v` little-endian, as BMP headers store their fields. Example: 0x00FF0000 goes into 4
// bytes as 00 00 FF 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

enum class BmpKind { Rgb24, Rgb32, V4Alpha };

// A top-down BMP of the picture: 24 bits, 32 bits with the alpha in the fourth byte, or 32 bits
// with a version 4 header naming the alpha mask.
std::vector<uint8_t> BmpBytes(int width, int height, const std::vector<uint8_t>& rgba,
                              BmpKind kind) {
    // 3 bytes a pixel for 24-bit files and 4 for both 32-bit kinds. The version 4 header is 108
    // bytes; the plain info header is 40.
    const int bytes = kind == BmpKind::Rgb24 ? 3 : 4;
    const uint32_t header = kind == BmpKind::V4Alpha ? 108 : 40;
    // Rounds each row up to a multiple of 4 bytes. Example: width 3 at 3 bytes is 9 bytes, rounded
    // to 12.
    const size_t stride = (static_cast<size_t>(width) * bytes + 3) / 4 * 4;
    std::vector<uint8_t> b(14 + header + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 14 + header);
    Put32(b, 14, header);
    Put32(b, 18, width);
    // A negative height marks the rows as stored top-down, so row y of `rgba` is written as file
    // row y.
    Put32(b, 22, static_cast<uint32_t>(-height));
    b[26] = 1;
    b[28] = static_cast<uint8_t>(8 * bytes);
    if (kind == BmpKind::V4Alpha) {
        // Compression 3 tells the reader to use the bit masks that follow. The masks give red,
        // green, blue and then alpha.
        Put32(b, 30, 3);
        Put32(b, 54, 0x00FF0000);
        Put32(b, 58, 0x0000FF00);
        Put32(b, 62, 0x000000FF);
        Put32(b, 66, 0xFF000000);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[4 * (y * width + x)];
            uint8_t* q = &b[14 + header + y * stride + x * bytes];
            // BMP stores blue, green, red, so the RGBA order is reversed here. The alpha byte is
            // copied only for 32-bit files.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            if (bytes == 4) q[3] = p[3];
        }
    return b;
}

// The red, green and blue bytes of one pixel, as a vector for EXPECT_EQ.
std::vector<uint8_t> Pixel(const RgbImage& image, int x, int y) {
    return {image.At(x, y), image.At(x, y) + 3};
}

}  // namespace

// SmallBmp is read correctly, then damaged variants are each expected to be refused with
// runtime_error. So are a bare signature and the first bytes of a PNG and a JPEG.
TEST(PictureFiles, ReadsABmpAndRefusesBrokenOnes) {
    winplat::control::Sandbox box;
    const std::string path = box.Root() + "/small.bmp";
    const RgbImage image = ReadPicture(WriteBytes(path, SmallBmp()), kPage);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // The top-left pixel is red even though the file stores the bottom row first. This shows the
    // reader turns bottom-up rows over.
    EXPECT_EQ(std::vector<uint8_t>(image.At(0, 0), image.At(0, 0) + 3),
              (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(image.At(0, 1), image.At(0, 1) + 3),
              (std::vector<uint8_t>{0, 0, 255}));

    std::vector<uint8_t> truncated = SmallBmp();
    // 60 bytes leave only 6 of the 16 pixel bytes.
    truncated.resize(60);
    std::vector<uint8_t> huge = SmallBmp();
    // Sets the height to 0x7FFFFFFF, far more rows than the file holds.
    huge[22] = 0xFF;
    huge[23] = 0xFF;
    huge[24] = 0xFF;
    huge[25] = 0x7F;
    std::vector<uint8_t> compressed = SmallBmp();
    // A nonzero compression field, where the reader takes only uncompressed pixels.
    compressed[30] = 1;
    for (const auto& bytes :
         {truncated, huge, compressed, std::vector<uint8_t>{'B', 'M'},
          std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 0}, std::vector<uint8_t>{0xFF, 0xD8, 0xFF}})
        EXPECT_THROW(ReadPicture(WriteBytes(path, bytes), kPage), std::runtime_error);
}

TEST(PictureFiles, PngRoundTrip) {
    winplat::control::Sandbox box;
    RgbImage image;
    image.width = 3;
    image.height = 2;
    // 3 × 2 pixels at 3 bytes each make 18 bytes. The PNG must give them back unchanged.
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    WritePng(image, box.Root() + "/card.png");
    const RgbImage back = ReadPicture(box.Root() + "/card.png", kPage);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PictureFiles, LoadedSizeKeepsProportionsWithinTheBox) {
    // Each case gives a source size, the box, and the size LoadedSize should return.
    const struct {
        int width, height;
        PictureBox box, expected;
    } cases[] = {{100, 50, kPage, {100, 50}},         {1050, 1680, kPage, {1050, 1680}},
                 {19000, 19000, kPage, {1050, 1050}}, {4000, 10, kPage, {1050, 3}},
                 {10, 20000, kPage, {1, 1680}},       {3000, 6000, {4200, 6720}, {3000, 6000}}};
    // Pictures inside the box keep their size and are never enlarged. Larger ones shrink by the
    // tighter ratio, with the other side rounded. Example: 4000 × 10 becomes 1050 wide and 10 ×
    // 1050 / 4000 = 2.6 high, rounded to 3. And 10 × 20000 becomes 1680 high and 0.84 wide,
    // rounded to 1.
    for (const auto& c : cases) {
        const PictureBox size = LoadedSize(c.width, c.height, c.box);
        EXPECT_EQ(size.width, c.expected.width) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.expected.height) << c.width << " x " << c.height;
    }
}

TEST(PictureFiles, AReducedPictureAveragesThePixelsEachPixelCovers) {
    const int width = 7, height = 5;
    const PictureBox box{3, 3};
    std::vector<uint8_t> source(3 * width * height);
    // Values that vary from pixel to pixel, so a wrong source pixel in an average would change the
    // result.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 % 251);
    PictureBuilder builder(width, height, box);
    for (int y = 0; y < height; ++y) builder.AddRow(&source[3 * width * y]);
    // 7 × 5 fits a 3 × 3 box as 3 wide and 5 × 3 / 7 ≈ 2.1, so 2 high.
    const RgbImage reduced = builder.Finish();
    ASSERT_EQ(reduced.width, 3);
    ASSERT_EQ(reduced.height, 2);
    // Reference: every source pixel counted in the target pixel its position falls into.
    for (int ty = 0; ty < reduced.height; ++ty)
        for (int tx = 0; tx < reduced.width; ++tx)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                int count = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        if (x * 3 / width == tx && y * 2 / height == ty) {
                            sum += source[3 * (y * width + x) + c];
                            ++count;
                        }
                EXPECT_NEAR(reduced.At(tx, ty)[c], sum / count, 0.5) << tx << "," << ty;
            }
    PictureBuilder shortOne(width, height, box);
    // Only one of the five rows is added, so Finish must refuse the picture rather than return it.
    shortOne.AddRow(source.data());
    EXPECT_THROW(shortOne.Finish(), std::runtime_error);
}

// A picture wider than the page is reduced while it is loaded, in every format: black on the
// left half, white on the right.
TEST(PictureFiles, APictureLargerThanThePageIsReducedWhileLoaded) {
    winplat::control::Sandbox box;
    // 8400 × 16 in the page box becomes 1050 × 16 × 1050 / 8400 = 2. Each target pixel covers 8
    // source columns.
    const int width = 8400, height = 16;
    const auto halves = Rgba(width, height, [&](int x, int) {
        const uint8_t v = x < width / 2 ? 0 : 255;
        return std::array<uint8_t, 4>{v, v, v, 255};
    });
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {{"wide.png", PngBytes(width, height, halves)},
                 {"wide.jpg", JpegBytes(width, height, halves)},
                 {"wide.bmp", BmpBytes(width, height, halves, BmpKind::Rgb24)}};
    for (const auto& f : files) {
        const RgbImage image = ReadPicture(WriteBytes(box.Root() + "/" + f.name, f.bytes), kPage);
        ASSERT_EQ(image.width, 1050) << f.name;
        ASSERT_EQ(image.height, 2) << f.name;
        // Target column 100 covers source columns 800 to 807, all black. Column 1000 covers 8000
        // to 8007, all white. The margins allow for JPEG's loss.
        EXPECT_LE(image.At(100, 1)[0], 8) << f.name;
        EXPECT_GE(image.At(1000, 1)[0], 247) << f.name;
    }
}

TEST(PictureFiles, DamagedPicturesAreRefusedNamingTheFileAndWhatIsWrong) {
    winplat::control::Sandbox box;
    const auto ramp = Rgba(64, 64, [](int x, int y) {
        return std::array<uint8_t, 4>{uint8_t(4 * x), uint8_t(4 * y), 128, 255};
    });
    std::vector<uint8_t> jpeg = JpegBytes(64, 64, ramp);
    // Half of the JPEG leaves its scan unfinished.
    jpeg.resize(jpeg.size() / 2);
    std::vector<uint8_t> png = PngBytes(64, 64, ramp);
    std::vector<uint8_t> cutPng(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> badCrc = png;
    badCrc[badCrc.size() - 20] ^= 0xFF;  // inside the last data chunk
    std::vector<uint8_t> cutBmp = BmpBytes(64, 64, ramp, BmpKind::Rgb24);
    // One byte short of the last pixel row.
    cutBmp.resize(cutBmp.size() - 1);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    } files[] = {
        {"cut.jpg", jpeg, "the JPEG file ends before its picture does"},
        {"cmyk.jpg", JpegBytes(64, 64, ramp, JCS_CMYK),
         "a CMYK JPEG file, which the print host does not read"},
        {"cut.png", cutPng, "the PNG file ends before its picture does"},
        {"crc.png", badCrc, "a damaged PNG file (IDAT: incorrect data check)"},
        {"cut.bmp", cutBmp, "the file is shorter than its pixels"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "not a PNG, JPEG or BMP file"},
    };
    for (const auto& f : files) {
        const std::string path = WriteBytes(box.Root() + "/" + f.name, f.bytes);
        try {
            ReadPicture(path, kPage);
            ADD_FAILURE() << f.name << " was read";
        } catch (const std::runtime_error& e) {
            // The message must be exactly the path, a colon and the reason, so it names both the
            // file and the fault.
            EXPECT_EQ(e.what(), path + ": " + f.reason);
        }
    }
}

// A file that ends after all its pixels, without its end chunk or marker, prints whole, with a
// warning, as image viewers show it.
TEST(PictureFiles, APictureWithoutItsEndIsReadWholeWithAWarning) {
    winplat::control::Sandbox box;
    const auto ramp = Rgba(64, 64, [](int x, int y) {
        return std::array<uint8_t, 4>{uint8_t(4 * x), uint8_t(4 * y), 128, 255};
    });
    std::vector<uint8_t> png = PngBytes(64, 64, ramp);
    std::vector<uint8_t> jpeg = JpegBytes(64, 64, ramp);
    const struct {
        const char* name;
        std::vector<uint8_t> whole;
        size_t endBytes;  // the IEND chunk; the EOI marker
        std::string warning;
    } files[] = {
        {"open.png", png, 12, "the PNG file ends after its pixels, without its end chunk"},
        {"open.jpg", jpeg, 2, "the JPEG file ends after its pixels, without its end marker"},
    };
    for (const auto& f : files) {
        // Drops the trailing IEND chunk or EOI marker. This leaves every pixel byte in place.
        const std::vector<uint8_t> open(f.whole.begin(), f.whole.end() - f.endBytes);
        const RgbImage whole = ReadPicture(WriteBytes(box.Root() + "/w" + f.name, f.whole), kPage);
        const std::string path = WriteBytes(box.Root() + "/" + f.name, open);
        const RgbImage image = ReadPicture(path, kPage);
        // The open file must decode to the same pixels as the whole one. Only the warning,
        // prefixed with its path, tells them apart.
        EXPECT_EQ(image.pixels, whole.pixels) << f.name;
        EXPECT_EQ(whole.warning, "");
        EXPECT_EQ(image.warning, path + ": " + f.warning);
    }
}

TEST(PictureFiles, TransparencyIsComposedOverWhite) {
    winplat::control::Sandbox box;
    const auto pixels = Rgba(3, 1, [](int x, int) {
        // Pixel 0 is fully transparent, pixel 1 is red at alpha 128, and pixel 2 is opaque blue.
        const std::array<uint8_t, 4> p[] = {{0, 0, 0, 0}, {255, 0, 0, 128}, {0, 0, 255, 255}};
        return p[x];
    });
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {{"alpha.png", PngBytes(3, 1, pixels)},
                 {"alpha32.bmp", BmpBytes(3, 1, pixels, BmpKind::Rgb32)},
                 {"alphaV4.bmp", BmpBytes(3, 1, pixels, BmpKind::V4Alpha)}};
    for (const auto& f : files) {
        const RgbImage image = ReadPicture(WriteBytes(box.Root() + "/" + f.name, f.bytes), kPage);
        EXPECT_EQ(Pixel(image, 0, 0), (std::vector<uint8_t>{255, 255, 255})) << f.name;
        // Red over white at alpha 128 gives red 255 × 128 / 255 + 255 × 127 / 255 = 255. Green and
        // blue each get 255 × 127 / 255 = 127.
        EXPECT_EQ(Pixel(image, 1, 0), (std::vector<uint8_t>{255, 127, 127})) << f.name;
        EXPECT_EQ(Pixel(image, 2, 0), (std::vector<uint8_t>{0, 0, 255})) << f.name;
    }
    // A plain 32-bit picture whose fourth bytes are all 0 carries no alpha.
    const auto unused = Rgba(2, 1, [](int x, int) {
        // The alpha byte is 0 in every pixel. If it counted, pixel 0 would come out white instead
        // of 10, 20, 30.
        return std::array<uint8_t, 4>{uint8_t(x ? 0 : 10), 20, 30, 0};
    });
    const RgbImage opaque = ReadPicture(
        WriteBytes(box.Root() + "/opaque.bmp", BmpBytes(2, 1, unused, BmpKind::Rgb32)), kPage);
    EXPECT_EQ(Pixel(opaque, 0, 0), (std::vector<uint8_t>{10, 20, 30}));
}

// A stream that cannot seek or tell its length, as a pipe.
class PipeBuffer : public std::streambuf {
  public:
    // The bytes are copied into the buffer the stream reads from, so it does not depend on the
    // caller's vector. Since seekoff and seekpos are not overridden, every seek fails, as on a
    // pipe.
    explicit PipeBuffer(const std::vector<uint8_t>& bytes) : bytes_(bytes.begin(), bytes.end()) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

  private:
    std::vector<char> bytes_;
};

// How a stream is read: from a file-like stream or a pipe, turning its cards or only checking
// its rasters.
struct ReadWay {
    bool piped, turnCards;
};
// All four combinations of the two choices.
constexpr ReadWay kReadWays[] = {{false, true}, {false, false}, {true, true}, {true, false}};

// All pages of the stream, read as the print host reads them.
std::vector<StreamPage> ReadStream(const std::vector<uint8_t>& bytes, ReadWay way = {false, true}) {
    // Both streams are built every time; the reader uses only the one `way` picks. Each holds its
    // own copy of the bytes.
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    PipeBuffer pipeBuffer(bytes);
    std::istream pipe(&pipeBuffer);
    PrinterStreamReader reader(way.piped ? pipe : static_cast<std::istream&>(file), way.turnCards);
    std::vector<StreamPage> pages;
    while (std::optional<StreamPage> page = reader.Next()) pages.push_back(std::move(*page));
    return pages;
}

// The reason the stream is refused, the same whichever way it is read.
std::string StreamError(const std::vector<uint8_t>& bytes) {
    // One entry per read way. The entry is "read" if the stream was accepted, else the exception's
    // message.
    std::vector<std::string> reasons;
    for (const ReadWay way : kReadWays) {
        try {
            ReadStream(bytes, way);
            reasons.push_back("read");
        } catch (const std::runtime_error& e) {
            reasons.push_back(e.what());
        }
    }
    // All four ways must agree. The first reason is returned, which is "read" for a stream that
    // reads whole.
    for (const std::string& reason : reasons) EXPECT_EQ(reason, reasons.front());
    return reasons.front();
}

TEST(PrinterStream, TurnsTheRasterBackIntoTheCard) {
    // The raster is 3 bytes a pixel for 1050 lines of 1680 pixels. Each header is 22 bytes.
    std::vector<uint8_t> stream = Header();
    std::vector<uint8_t> raster(3 * 1050 * 1680, 0xFF);
    raster[3 * 1679] = 0x11;        // line 0, last pixel: the card's top-left pixel
    raster[3 * (1680 + 0)] = 0x22;  // line 1, first pixel: column 1 of the bottom row
    const std::vector<uint8_t> alone = Header();
    // The stream is built as header, header and raster, header. The first page ends where the
    // second header starts, so it has no raster.
    stream.insert(stream.end(), alone.begin(), alone.end());  // a page sent without raster
    stream.insert(stream.end(), raster.begin(), raster.end());
    stream.insert(stream.end(), alone.begin(), alone.end());  // and another at the end

    for (const ReadWay way : kReadWays) {
        const std::vector<StreamPage> pages = ReadStream(stream, way);
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(std::vector<bool>({pages[0].hasRaster, pages[1].hasRaster, pages[2].hasRaster}),
                  std::vector<bool>({false, true, false}));
        EXPECT_EQ(pages[1].copies, 2);
        // When cards are not turned, the raster is only checked, and the page has an empty card.
        EXPECT_EQ(pages[1].card.pixels.empty(), !way.turnCards);
    }
    const std::vector<StreamPage> pages = ReadStream(stream);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(pages[0].hasRaster);
    ASSERT_TRUE(pages[1].hasRaster);
    EXPECT_EQ(pages[1].copies, 2);
    EXPECT_EQ(pages[1].card.width, 1050);
    EXPECT_EQ(pages[1].card.height, 1680);
    EXPECT_EQ(pages[1].card.At(0, 0)[0], 0x11);
    EXPECT_EQ(pages[1].card.At(1, 1679)[0], 0x22);
    EXPECT_FALSE(pages[2].hasRaster);

    std::vector<uint8_t> noHeader = stream;
    // The third header starts after two headers (44 bytes) and the raster. A wrong first byte
    // there is refused with its byte position.
    noHeader[44 + raster.size()] = 0x02;  // no page header where one belongs
    EXPECT_EQ(StreamError(noHeader),
              "no page header at byte " + std::to_string(44 + raster.size()));
    // Keeps 1000 bytes of page 2's raster, so the rest is reported missing.
    std::vector<uint8_t> cut(stream.begin(), stream.begin() + 44 + 1000);
    EXPECT_EQ(StreamError(cut),
              "the stream is cut short in page 2: " + std::to_string(raster.size() - 1000) +
                  " of the " + std::to_string(raster.size()) + " bytes of its raster are missing");
    // 6 of the header's 22 bytes are present, so 16 are missing.
    EXPECT_EQ(StreamError({0x01, 0x40, 0x12, 0x00, 0x01, 0x02}),
              "the stream is cut short in page 1: 16 of the 22 bytes of its header are missing");
    // A header claiming the largest raster, with one byte of it: refused, not allocated.
    std::vector<uint8_t> huge = Header();
    // With bytes 7 to 10 set to 0xFF, the header claims 3 × 65535 × 65535 raster bytes. The single
    // byte after it must be reported as short, not trigger an allocation of that size.
    std::fill(huge.begin() + 7, huge.begin() + 11, 0xFF);
    huge.push_back(0x07);
    const uint64_t claimed = 3ull * 65535 * 65535;
    EXPECT_EQ(StreamError(huge),
              "the stream is cut short in page 1: " + std::to_string(claimed - 1) + " of the " +
                  std::to_string(claimed) + " bytes of its raster are missing");
    // Bytes that do not begin with a page header are not taken as a stream. An empty input gets
    // its own reason.
    EXPECT_EQ(StreamError({'%', 'P', 'D', 'F', '-', '1'}), "not a printer data stream");
    EXPECT_EQ(StreamError({}), "not a printer data stream: it is empty");
}

// A drawing call that fails ends the card with an error instead of leaving it blank.
TEST(CardDrawing, AFailedDrawingCallIsAnError) {
    // A memory DC with a 105 × 168 bitmap selected into it, so drawing has a target.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 105, 168);
    ASSERT_TRUE(bitmap);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RgbImage image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(12, 200);
    const PictureDib picture(image);
    // Both calls succeed on a working DC before any fault is set.
    EXPECT_NO_THROW(DrawPicture(dc, 105, 168, picture));
    EXPECT_NO_THROW(DrawTestCard(dc, 105, 168, 1));
    // With this engine fault set, DrawPicture must throw rather than return a blank card. The
    // fault is cleared before the DC is released.
    winplat::control::FailEngineCall(winplat::control::EngineCall::CreateBitmap, 0, 1000);
    EXPECT_THROW(DrawPicture(dc, 105, 168, picture), std::runtime_error);
    winplat::control::ClearEngineFaults();
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // A null DC is refused with runtime_error by both drawing calls.
    EXPECT_THROW(DrawPicture(nullptr, 105, 168, picture), std::runtime_error);
    EXPECT_THROW(DrawTestCard(nullptr, 105, 168, 1), std::runtime_error);
}

TEST(PrintOptions, UsageErrorsNameTheProblem) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--cards"}, "--cards needs a value"},
        {{"--cards="}, "--cards needs a value, not an empty one"},
        {{"--png", "--cards", "2"}, "--png needs a value, not the option --cards"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--rotate180=yes"}, "--rotate180 takes no value"},
        {{"a.png", "b.png"}, "only one picture can be printed at a time"},
        {{"--zoom", "401"}, "--zoom wants a number from 25 to 400, not \"401\""},
        {{"--unsharp", "100,25"}, "--unsharp threshold wants a number from 0 to 20, not \"25\""},
        {{"--unsharp", "20"}, "--unsharp amount wants a number from 25 to 325, not \"20\""},
        {{"--match", "in.icc"}, "--match wants default or INPUT.icc,OUTPUT.icc, not \"in.icc\""},
        {{"--to-png", "card.prn"}, "--to-png needs --png FILE"},
        {{"--to-png", "card.prn", "--png", "c.png", "--zoom", "50"}, "--to-png takes no --zoom"},
        {{"--to-png", "card.prn", "--png", "c.png", "picture.png"}, "--to-png takes no picture"},
        {{"--to-png", "card.prn", "--png", "c.png", "--sheet-png", "s.png"},
         "--to-png takes no --sheet-png"},
        {{"--unsharp", "130,"}, "--unsharp needs a threshold after the comma"},
        {{"--png", "-"}, "--png needs a file name: PNGs do not go to standard output"},
        {{"--sheet-png=-"}, "--sheet-png needs a file name: PNGs do not go to standard output"},
    };
    // Each argument list must be refused with a UsageError whose message matches exactly. Being
    // accepted counts as a failure.
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Each number the help gives a range for is refused just outside it and taken at its ends, and
// the help says its default.
TEST(PrintOptions, TheHelpGivesEachRangeAndDefaultThatTheOptionsKeep) {
    const struct {
        std::string option;
        int low, high, standard;
        // Reads the parsed value of the option back from the options.
        std::function<int(const PrintOptions&)> value;
    } numbers[] = {
        {"--cards", 1, 999, 1, [](const PrintOptions& o) { return o.cards; }},
        {"--copies", 1, 30, 1, [](const PrintOptions& o) { return o.copies; }},
        {"--zoom", 25, 400, 100, [](const PrintOptions& o) { return o.zoom; }},
        {"--density", 80, 100, 100, [](const PrintOptions& o) { return o.density; }},
        {"--tone", 0, 100, 100, [](const PrintOptions& o) { return o.tone; }},
        {"--top-offset", -24, 12, 0, [](const PrintOptions& o) { return o.topOffset; }},
        {"--gamma", 30, 300, 100, [](const PrintOptions& o) { return *o.filter.gamma; }},
        {"--brightness", -20, 20, 0, [](const PrintOptions& o) { return *o.filter.brightness; }},
    };
    const std::string help = kUsage;
    for (const auto& n : numbers) {
        // Finds the option's help line by two spaces, the option name and a space. The substring
        // runs from there to the end of that line.
        const size_t line = help.find("  " + n.option + " ");
        ASSERT_NE(line, std::string::npos) << n.option;
        const std::string text = help.substr(line, help.find("\n", line) - line);
        EXPECT_NE(text.find(std::to_string(n.low) + ".." + std::to_string(n.high)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("(default " + std::to_string(n.standard) + ")"), std::string::npos)
            << text;
        // One below the low end and one above the high end must both be refused. Both ends
        // themselves must parse to exactly that value.
        for (int outside : {n.low - 1, n.high + 1})
            EXPECT_THROW(ParseOptions({n.option, std::to_string(outside)}), UsageError)
                << n.option << " " << outside;
        for (int end : {n.low, n.high})
            EXPECT_EQ(n.value(ParseOptions({n.option, std::to_string(end)})), end) << n.option;
    }
    EXPECT_NE(help.find("above 100 darkens"), std::string::npos);
    EXPECT_NE(help.find("(card.png, card-2.png)"), std::string::npos);
}

TEST(PrintOptions, ValuesTakeEitherFormAndDashDashEndsTheOptions) {
    // Mixes the "--x=value" and "--x value" forms. Everything after "--" is the picture, even a
    // name that starts with dashes.
    const PrintOptions o =
        ParseOptions({"--zoom=50", "--copies", "3", "--brightness", "-5", "--unsharp", "100",
                      "--match=default", "--", "--odd name.png"});
    EXPECT_EQ(o.zoom, 50);
    EXPECT_EQ(o.copies, 3);
    EXPECT_EQ(o.filter.brightness, -5);
    EXPECT_EQ(o.filter.unsharpAmount, 100);
    // A lone unsharp value sets only the amount, leaving the threshold unset.
    EXPECT_FALSE(o.filter.unsharpThreshold);  // the module's default
    EXPECT_TRUE(o.filter.colorMatching);
    EXPECT_TRUE(o.filter.inputProfile.empty());
    EXPECT_EQ(o.picture, "--odd name.png");
    // A lone "-" is taken as the picture, and "-" is also a valid value for --output.
    EXPECT_EQ(ParseOptions({"-"}).picture, "-");
    EXPECT_EQ(ParseOptions({"--output", "-"}).output, "-");
    EXPECT_EQ(ParseOptions({"--sheet-png=sheet.png"}).sheetPng, "sheet.png");
    // --help after other options still makes the request Help.
    EXPECT_EQ(ParseOptions({"--cards", "2", "--help"}).request, PrintOptions::Request::Help);
    EXPECT_EQ(ParseOptions({"--version"}).request, PrintOptions::Request::Version);
}

// A run of the print host: its exit status and the most memory it held, in kilobytes.
struct HostRun {
    // Stays −1 if the spawn fails or the host does not exit normally.
    int status = -1;
    // The child's peak resident size from wait4's ru_maxrss, in kilobytes on Linux.
    long maxKilobytes = 0;
};

HostRun RunPrinthost(std::vector<std::string> args) {
    // argv[0] is the host's own path. `args` is taken by value, so the char pointers into it stay
    // valid through the spawn.
    args.insert(args.begin(), PRINTHOST_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The host's standard output and standard error both go to /dev/null.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // AddressSanitizer's quarantine would hold freed pages and count them as held.
    std::vector<std::string> environment;
    std::string sanitizer = "ASAN_OPTIONS=quarantine_size_mb=0";
    for (char** e = environ; *e; ++e) {
        // Any ASAN_OPTIONS already set are appended after quarantine_size_mb=0. All other
        // variables pass through unchanged.
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
            sanitizer += std::string(":") + (*e + 13);
        else
            environment.push_back(*e);
    }
    environment.push_back(sanitizer);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    HostRun run;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        // Blocks until the host ends. wait4 also fills `usage` with the child's resource use,
        // including its peak memory.
        wait4(child, &status, 0, &usage);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.maxKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&files);
    return run;
}

// Ten cards take the memory of one: each page is printed, read back and written as a PNG on
// its own. Neither the sandbox nor the output folder keeps more than the outputs asked for.
TEST(Printhost, MemoryAndFilesDoNotGrowWithTheCardCount) {
    winplat::control::Sandbox box;
    const std::string root = box.Root() + "/printer";
    // Both runs use the same printer root and output names. Only the card count differs.
    const auto print = [&](const std::string& cards) {
        return RunPrinthost({"--root", root, "--output", box.Root() + "/out/card.prn", "--png",
                             box.Root() + "/out/card.png", "--cards", cards});
    };
    std::filesystem::create_directories(box.Root() + "/out");
    const HostRun one = print("1");
    const HostRun ten = print("10");
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(ten.status, 0);
    // Ten cards may use at most 8 MiB more memory than one card.
    EXPECT_LT(ten.maxKilobytes, one.maxKilobytes + 8 * 1024);
    size_t spooled = 0;
    // No .SPL file may be left anywhere under the printer root after the runs.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".SPL") ++spooled;
    EXPECT_EQ(spooled, 0u);
    size_t outputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(box.Root() + "/out")) {
        // No leftover .tmp file may remain among the outputs.
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        ++outputs;
    }
    EXPECT_EQ(outputs, 11u);  // the stream and ten cards
}

}  // namespace printhost
