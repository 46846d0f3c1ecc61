/*
 * Checks the three steps that prepare a preview picture: reading a 24-bit bottom-up BMP into a
 * fixed buffer as top-down red, green, blue rows, cropping that picture in place to a centred 4:3
 * area, and resizing it through a bound resize library. The reader tests hand ReadPreviewBitmap a
 * callback that reads from a byte vector. When a file is refused, the tests check that the preset
 * size and fill of a Picture are still there. The resize tests drive a fake library through its
 * global state (`failing`, `report`, `calls`), which is set before each ResizePreviewImage call
 * and checked after it.
 */
#include <gtest/gtest.h>
#include <winplat/control/memory.h>
#include <winplat/control/sandbox.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "PreviewBitmapReader.h"
#include "PreviewCrop.h"
#include "PreviewImage.h"
#include "PreviewResize.h"
#include "bmp_files.h"
#include "fake_resize.h"

namespace {

using namespace filter;
using filter_test::BmpShape;
using filter_test::MakeBmp;
using filter_test::RgbRows;
using Bytes = std::vector<uint8_t>;

// Reads a file held in memory; a read past its end fails.
ReadAt Memory(const Bytes& file) {
    // The lambda holds a reference to `file`, so the vector must outlive the returned ReadAt; each
    // test keeps it in a named local for the whole read.
    return [&file](uint32_t offset, uint32_t count, uint8_t* into) {
        // `offset + count` is never computed, so a large count cannot wrap around. With a 100-byte
        // file, offset 90 and count 20: 20 > 100 - 90, so the read is refused.
        if (offset > file.size() || count > file.size() - offset) return false;
        std::memcpy(into, file.data() + offset, count);
        return true;
    };
}

// A 7 x 9 size and a 0x5A fill are never a reader's result, so a refused file shows as these
// values left exactly as they are.
struct Picture {
    Bytes pixels = Bytes(kPreviewBufferBytes, 0x5A);
    uint32_t width = 7;
    uint32_t height = 9;
};

// As the inline comments show, the fifth field is the file size field and the sixth is the padding
// byte value. A width of 121 gives 363 bytes a row, padded to 364.
TEST(PreviewBitmapReader, AcceptedFilesBecomeTopDownRedGreenBlueRows) {
    const BmpShape shapes[] = {
        {120, 90},
        {121, 90, 24, 54, -1, 0xEE},  // padding of 1 byte a row, not zero
        {640, 480},
        {200, 100, 24, 54 + 1024},  // a colour table before the pixels is skipped
        {120, 90, 24, 54, 3},       // the file size field is not used
        {120, 90, 24, 54, 0xFFFFFFFF},
    };
    // Only the first width * height * 3 bytes of the buffer are compared; bytes past the picture
    // are not checked here.
    for (const BmpShape& shape : shapes) {
        const Bytes file = MakeBmp(shape);
        Picture p;
        ASSERT_TRUE(ReadPreviewBitmap(Memory(file), p.pixels.data(), p.width, p.height))
            << shape.width << "x" << shape.height;
        EXPECT_EQ(p.width, static_cast<uint32_t>(shape.width));
        EXPECT_EQ(p.height, static_cast<uint32_t>(shape.height));
        const Bytes expected = RgbRows(shape.width, shape.height);
        EXPECT_EQ(Bytes(p.pixels.begin(), p.pixels.begin() + expected.size()), expected);
    }
}

TEST(PreviewBitmapReader, RefusedFilesLeaveThePictureAsItWas) {
    // Bytes of pixel data in a full 120 x 90 file: each row of 360 bytes rounds up to a multiple
    // of 4, which is still 360, and 360 * 90 = 32400. The "one byte short" case asks for 32399.
    const size_t fullData = (3 * 120 + 3) / 4 * 4 * 90;
    const Bytes good = MakeBmp({});
    Bytes notBm = good;
    // The signature becomes "BA", so only the second byte of the "BM" check fails.
    notBm[1] = 'A';
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"not BM", notBm},
        {"shorter than the file header", Bytes{'B', 'M', 0, 0}},
        {"shorter than the information header", Bytes(good.begin(), good.begin() + 40)},
        {"119 wide", MakeBmp({119, 90})},
        {"120 x 89", MakeBmp({120, 89})},
        {"641 wide", MakeBmp({641, 480})},
        {"481 high", MakeBmp({640, 481})},
        {"huge width", MakeBmp({120, 90, 24, 54, -1, 0, 0}, filter_test::PlaceColour)},
        {"1 x 1", MakeBmp({1, 1})},
        {"top-down", MakeBmp({120, -90})},
        {"32 bits", MakeBmp({120, 90, 32})},
        {"pixel offset inside the headers", MakeBmp({120, 90, 24, 53})},
        {"pixel offset 0", MakeBmp({120, 90, 24, 0})},
        {"pixel offset beyond the file", MakeBmp({})},
        {"one byte of pixels short",
         MakeBmp({120, 90, 24, 54, -1, 0, static_cast<int64_t>(fullData) - 1})},
        {"no pixels", MakeBmp({120, 90, 24, 54, -1, 0, 0})},
    };
    // A width far beyond the buffer, written into an otherwise good file.
    Bytes& huge = cases[7].file;
    // Bytes 18 to 21 are the little-endian width field of the BMP information header. They become
    // 0x40000000, far more than the buffer holds. The case is found by index 7, so reordering
    // `cases` breaks this.
    huge[18] = 0x00;
    huge[19] = 0x00;
    huge[20] = 0x00;
    huge[21] = 0x40;
    // An offset just past the end of an otherwise good file.
    Bytes& beyond = cases[13].file;
    // Bytes 10 to 13 are the file header's pixel offset. They are set to the file's own size, one
    // past its last byte. This relies on the case being at index 13.
    const auto end = static_cast<uint32_t>(beyond.size());
    for (int i = 0; i < 4; ++i) beyond[10 + i] = static_cast<uint8_t>(end >> (8 * i));
    // Each refused case gets a fresh Picture so that any write by the reader shows against the
    // sentinel.
    for (const Case& c : cases) {
        Picture p;
        EXPECT_FALSE(ReadPreviewBitmap(Memory(c.file), p.pixels.data(), p.width, p.height))
            << c.name;
        EXPECT_EQ(p.width, 7u) << c.name;
        EXPECT_EQ(p.height, 9u) << c.name;
        EXPECT_EQ(p.pixels, Bytes(kPreviewBufferBytes, 0x5A)) << c.name;
    }
}

// The sandbox maps the emulated path "C:\picture.bmp" to a host file. The file is written there so
// that ReadPreviewBitmapFile can open it by its emulated name.
TEST(PreviewBitmapReader, ReadsFilesOfTheSandboxAndRefusesMissingOnes) {
    winplat::control::Sandbox box;
    const Bytes file = MakeBmp({160, 120});
    std::ofstream(box.HostPath(u"C:\\picture.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    Picture p;
    ASSERT_TRUE(ReadPreviewBitmapFile("C:\\picture.bmp", p.pixels.data(), p.width, p.height));
    EXPECT_EQ(p.width, 160u);
    // Nothing was stored under this name, so opening it fails and the reader returns false.
    EXPECT_FALSE(ReadPreviewBitmapFile("C:\\missing.bmp", p.pixels.data(), p.width, p.height));
}

// With winplat's AllocationFailure in scope, the reader's buffer allocation fails and it must
// refuse the file with the sentinel width kept.
TEST(PreviewBitmapReader, APixelBufferThatCannotBeAllocatedRefusesTheFile) {
    const Bytes file = MakeBmp({});
    Picture p;
    winplat::control::AllocationFailure fail(1);
    EXPECT_FALSE(ReadPreviewBitmap(Memory(file), p.pixels.data(), p.width, p.height));
    EXPECT_EQ(p.width, 7u);
}

// Worked cases: a 480 x 480 picture keeps 480 x 360 from row (480 - 360) / 2 = 60. A 640 x 400
// picture keeps 400 * 4 / 3 = 533 wide from column (640 - 533) / 2 = 53. A 639 x 480 picture keeps
// 639 * 3 / 4 = 479 rows. A 120 x 480 picture keeps 90 rows from row 195.
TEST(PreviewCrop, KeepsTheMiddleOfAPictureInFourToThree) {
    struct Case {
        uint32_t width, height;
        uint32_t keptWidth, keptHeight;
        uint32_t firstColumn, firstRow;
    } cases[] = {
        {640, 480, 640, 480, 0, 0},  {480, 480, 480, 360, 0, 60}, {640, 400, 533, 400, 53, 0},
        {639, 480, 639, 479, 0, 0},  {120, 90, 120, 90, 0, 0},    {121, 90, 120, 90, 0, 0},
        {120, 480, 120, 90, 0, 195},
    };
    for (const Case& c : cases) {
        Bytes pixels = RgbRows(static_cast<int32_t>(c.width), static_cast<int32_t>(c.height));
        // The crop works in place in a preview-sized buffer, so the test pixels are padded to that
        // size.
        pixels.resize(kPreviewBufferBytes);
        uint32_t w = c.width;
        uint32_t h = c.height;
        CropToFourThree(pixels.data(), w, h);
        EXPECT_EQ(w, c.keptWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.keptHeight) << c.width << "x" << c.height;
        // Pixel (x, y) of the kept picture must be the colour of source pixel (x + firstColumn, y
        // + firstRow). This shows the kept area was moved to the start of the buffer.
        const auto shifted = [&](int32_t x, int32_t y) {
            return filter_test::PlaceColour(x + static_cast<int32_t>(c.firstColumn),
                                            y + static_cast<int32_t>(c.firstRow));
        };
        const Bytes expected = RgbRows(static_cast<int32_t>(w), static_cast<int32_t>(h), shifted);
        EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + expected.size()), expected)
            << c.width << "x" << c.height;
    }
}

TEST(PreviewResize, AWholeSequenceReplacesThePictureWithTheLibrarysResult) {
    const ResizeBinding library = filter_test::FakeResizeBinding();
    Bytes pixels = RgbRows(240, 180);
    // The source is copied before the call because the library's result replaces the pixels in
    // place.
    const Bytes source = pixels;
    pixels.resize(kPreviewBufferBytes);
    uint32_t w = 240;
    uint32_t h = 180;
    ResizePreviewImage(library, pixels.data(), w, h, 120);
    EXPECT_EQ(filter_test::Resize().calls,
              (std::vector<std::string>{"Initialize", "SetResizeType", "SetImageSize",
                                        "ResizeExecute", "GetImageSize", "GetImage",
                                        "DeleteInputBuffer", "DeleteOutputBuffer", "Finish"}));
    ASSERT_EQ(w, 120u);
    ASSERT_EQ(h, 90u);
    int32_t height = 0;
    // NearestResize is the fake's reference scaling. 240 x 180 at width 120 gives a height of 90,
    // which matches the asserted size.
    const Bytes expected = filter_test::NearestResize(source, 240, 180, 120, height);
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + expected.size()), expected);
}

// `failing` names the call the fake fails, and `report` replaces the size it reports. A failure at
// the nth call stops after n calls. SetImageSize is the exception: the resize goes on. A failing
// Finish still makes all nine calls, but the picture is kept.
TEST(PreviewResize, AFailedStepOrAReportedSizeThatDoesNotFitLeavesThePicture) {
    struct Case {
        const char* failing;
        std::optional<std::pair<int32_t, int32_t>> report;
        size_t calls;  // how many calls were made
    } cases[] = {
        {"Initialize", {}, 1},         {"SetResizeType", {}, 2},
        {"SetImageSize", {}, 9},  // its result is not examined
        {"ResizeExecute", {}, 4},      {"GetImageSize", {}, 5},
        {"GetImage", {}, 6},           {"DeleteInputBuffer", {}, 7},
        {"DeleteOutputBuffer", {}, 8}, {"Finish", {}, 9},
        {"", std::pair{241, 90}, 5},   {"", std::pair{120, 181}, 5},
        {"", std::pair{0, 90}, 5},     {"", std::pair{120, 2}, 5},
        {"", std::pair{-120, 90}, 5},
    };
    for (const Case& c : cases) {
        const ResizeBinding library = filter_test::FakeResizeBinding();
        filter_test::Resize().failing = c.failing;
        filter_test::Resize().report = c.report;
        Bytes pixels = RgbRows(240, 180);
        pixels.resize(kPreviewBufferBytes);
        const Bytes before = pixels;
        uint32_t w = 240;
        uint32_t h = 180;
        ResizePreviewImage(library, pixels.data(), w, h, 120);
        // The picture is replaced only when the failing call is SetImageSize.
        const bool resized = std::string(c.failing) == "SetImageSize";
        EXPECT_EQ(filter_test::Resize().calls.size(), c.calls) << c.failing;
        EXPECT_EQ(w, resized ? 120u : 240u) << c.failing;
        if (!resized) {
            EXPECT_EQ(pixels, before) << c.failing;
        }
    }
}

// Only Initialize is logged, so the failed work-buffer allocation ends the sequence right after
// it, and the size stays 240.
TEST(PreviewResize, AWorkBufferThatCannotBeAllocatedLeavesThePicture) {
    const ResizeBinding library = filter_test::FakeResizeBinding();
    Bytes pixels(kPreviewBufferBytes, 3);
    uint32_t w = 240;
    uint32_t h = 180;
    winplat::control::AllocationFailure fail(1);
    ResizePreviewImage(library, pixels.data(), w, h, 120);
    EXPECT_EQ(w, 240u);
    EXPECT_EQ(filter_test::Resize().calls, std::vector<std::string>{"Initialize"});
}

}  // namespace
