// The ink-plane entry points, seen through a recording double of the image processing library.
#include <gtest/gtest.h>

#include <ImageParam.h>

#include <cstring>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"

namespace {

using filter_test::FilterModule;
using filter_test::OpenHandle;

// Binds the real resize and colour-matching libraries with the recording image-processing double.
// Each test gets one open handle and a parameter block for a 3 x 2 page.
class InkPlanes : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(env.Load());
        handle = std::make_unique<OpenHandle>(env.api);
        // The block is zeroed so that only the fields set here differ. The value at
        // energyTables[2][7] is a marker, so a byte-for-byte comparison shows whether the caller's
        // block became the module's block.
        std::memset(&param, 0, sizeof param);
        param.imageWidth = 3;
        param.imageHeight = 2;
        param.lineLength = 3;
        param.energyTables[2][7] = 4321;
    }
    // FakePlanes returns the planes the double last recorded and writes their length into `bytes`.
    std::vector<uint8_t> Planes() {
        size_t bytes = 0;
        auto* data = FilterModule::LibraryEntry<const uint8_t* (*)(size_t*)>(u"IPXV20P.dll",
                                                                             "FakePlanes")(&bytes);
        return std::vector<uint8_t>(data, data + bytes);
    }
    std::vector<uint8_t> ModuleParam() {
        // Prefilling with 0xEE makes any byte that getImageParam leaves unwritten show up as a
        // mismatch.
        std::vector<uint8_t> bytes(sizeof(ImageParam), 0xEE);
        env.api.getImageParam(0, bytes.data());
        return bytes;
    }
    // Every call starts a new 3 x 2 page with initpage and clears an output buffer of 4 x 2 x 3
    // words before calling do2.
    int32_t Do2(const std::vector<uint8_t>& image, int32_t rotate, int16_t* err) {
        EXPECT_EQ(env.api.initpage(handle->get(), 3, 2, 0, nullptr), 1);
        out.assign(4 * 2 * 3, 0);
        return env.api.do2(handle->get(), image.data(), out.data(), 0, 0, &param, rotate, err);
    }

    FilterModule env{{filter_test::kResizeLibrary, filter_test::kColorMatchLibrary,
                      filter_test::kFakeImageProcessing}};
    std::unique_ptr<OpenHandle> handle;
    ImageParam param;
    std::vector<uint16_t> out;
};

// 3 x 2 pixels, bytes blue, green, red.
const std::vector<uint8_t> kImage = {0,  10,  20,  30,  40,  50,  60,  70, 80,
                                     90, 100, 110, 120, 130, 140, 255, 0,  0};

// Reads the block the module holds before any setImageParam: sample energy values, with zero
// dimensions and switches.
TEST_F(InkPlanes, BuiltInParameterBlock) {
    ImageParam p;
    std::vector<uint8_t> bytes = ModuleParam();
    std::memcpy(&p, bytes.data(), sizeof p);
    EXPECT_EQ(p.energyTables[0][0], 0);
    EXPECT_EQ(p.energyTables[0][32], 300);
    EXPECT_EQ(p.energyTables[0][128], 464);
    EXPECT_EQ(p.energyTables[0][255], 717);
    EXPECT_EQ(p.greyFlag, 0);
    EXPECT_EQ(p.imageWidth, 0);
    EXPECT_EQ(p.imageHeight, 0);
    EXPECT_EQ(p.lineLength, 0);
    EXPECT_EQ(p.sharpenSwitch | p.thermalSwitch | p.overcoatMatte, 0);
}

// setImageParam copies min(size, 16384) bytes and leaves the rest of the block zero. For example,
// size 20000 copies 16384 bytes and size 0xFFFFFFFF is clamped to the same 16384. Comparing
// against a 16384-byte vector only passes if ImageParam is 16384 bytes.
TEST_F(InkPlanes, SetImageParamCopiesAtMostOneBlock) {
    struct Case {
        uint32_t size;
        size_t copied;
    };
    std::vector<uint8_t> source(20000);
    // Values run from 1 to 251 and are never 0, so a zero in the module's block can only mean that
    // byte was not copied.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i % 251 + 1);
    for (Case c : {Case{100, 100}, Case{0, 0}, Case{16384, 16384}, Case{20000, 16384},
                   Case{0xFFFFFFFF, 16384}}) {
        env.api.setImageParam(0, c.size, source.data());
        std::vector<uint8_t> expected(16384, 0);
        std::memcpy(expected.data(), source.data(), c.copied);
        EXPECT_EQ(ModuleParam(), expected) << c.size;
    }
}

// The planes come out red, green, blue, with six bytes each, and each byte is 255 minus the source
// byte. The first pixel, 0 10 20, gives 235 in the red plane, 245 in green and 255 in blue.
TEST_F(InkPlanes, PlanesAreInvertedRedGreenBlue) {
    int16_t err = -1;
    ASSERT_EQ(Do2(kImage, 0, &err), 1);
    EXPECT_EQ(err, FILTER_OK);
    const std::vector<uint8_t> expected = {
        235, 205, 175, 145, 115, 255,  // 255 - byte 2
        245, 215, 185, 155, 125, 255,  // 255 - byte 1
        255, 225, 195, 165, 135, 0,    // 255 - byte 0
    };
    EXPECT_EQ(Planes(), expected);
    EXPECT_EQ(out[0], 0xBEEF);
    // The caller's block reached the library and stays the module's block.
    std::vector<uint8_t> given(sizeof param);
    std::memcpy(given.data(), &param, sizeof param);
    EXPECT_EQ(ModuleParam(), given);
}

// In the grey case each plane gets the same inverted grey value, and the grey is truncated rather
// than rounded: 11.85 becomes 11, so 255 - 11 = 244.
TEST_F(InkPlanes, GreyAndTurned) {
    param.greyFlag = 1;
    ASSERT_EQ(Do2(kImage, 0, nullptr), 1);
    // The last pixel, 255 0 0: grey 0.114 x 255 = 29, inverted 226 in every plane.
    const std::vector<uint8_t> grey = Planes();
    ASSERT_EQ(grey.size(), 18u);
    for (int plane = 0; plane < 3; ++plane) EXPECT_EQ(grey[6 * plane + 5], 226);
    EXPECT_EQ(grey[0], 244);  // 255 - (0.587 x 10 + 0.299 x 20 = 11.85)

    param.greyFlag = 0;
    // With rotate 1 the six pixels come out in reverse order. The last pixel, 255 0 0, leads: 255
    // - 0 = 255 in red and 255 - 255 = 0 in blue.
    ASSERT_EQ(Do2(kImage, 1, nullptr), 1);
    const std::vector<uint8_t> turned = Planes();
    EXPECT_EQ(turned[0], 255);  // byte 2 of the last pixel
    EXPECT_EQ(turned[12], 0);   // byte 0 of the last pixel
    EXPECT_EQ(turned[5], 235);  // the first pixel comes last

    param.greyFlag = 1;
    ASSERT_EQ(Do2(kImage, 1, nullptr), 1);
    // Grey and turned together: the last pixel's grey, 226, comes first.
    EXPECT_EQ(Planes()[0], 226);
}

// A page of all 0 gives 255 in every plane byte, and a page of all 255 gives 0.
TEST_F(InkPlanes, WhiteAndBlackPages) {
    for (uint8_t v : {0, 255}) {
        ASSERT_EQ(Do2(std::vector<uint8_t>(18, v), 0, nullptr), 1);
        EXPECT_EQ(Planes(), std::vector<uint8_t>(18, static_cast<uint8_t>(255 - v)));
    }
}

// Each size exceeds the 3 x 2 page from initpage, in width, in height or in both. do2 then returns
// 0 with FILTER_ERROR_ARGUMENT and leaves the module's block as it was.
TEST_F(InkPlanes, ABlockLargerThanThePageIsRefused) {
    const std::vector<uint8_t> before = ModuleParam();
    for (auto [w, h] : {std::pair{4, 2}, {3, 3}, {2048, 2048}}) {
        param.imageWidth = static_cast<uint16_t>(w);
        param.imageHeight = static_cast<uint16_t>(h);
        int16_t err = -1;
        EXPECT_EQ(Do2(kImage, 0, &err), 0);
        EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
        EXPECT_EQ(ModuleParam(), before);
    }
}

// FakeAvrCalls returns how many averaging calls the double has received and the last width and
// height it was given. Zero width or height never reaches the double, but imageAvrCalc still
// returns 1 with FILTER_OK. The sizes reach the double as 16 bits, so 65536 counts as 0 and is
// skipped, while 65537 arrives as width 1.
TEST_F(InkPlanes, AveragesGoToTheLibraryUnlessEmpty) {
    auto calls = [](uint16_t* w, uint16_t* h) {
        return FilterModule::LibraryEntry<int (*)(uint16_t*, uint16_t*)>(u"IPXV20P.dll",
                                                                         "FakeAvrCalls")(w, h);
    };
    uint16_t w = 0, h = 0;
    const int before = calls(&w, &h);
    std::vector<uint8_t> planes(3 * 6, 9);
    uint8_t result[3] = {};
    struct Case {
        int32_t width, height;
        int called;
        uint16_t w, h;
    };
    for (Case c : {Case{3, 2, 1, 3, 2}, Case{0, 2, 0, 0, 0}, Case{3, 0, 0, 0, 0},
                   Case{65536, 2, 0, 0, 0}, Case{65537, 2, 1, 1, 2}}) {
        const int start = calls(&w, &h);
        int16_t err = -1;
        EXPECT_EQ(
            env.api.imageAvrCalc(handle->get(), planes.data(), c.width, c.height, result, &err), 1);
        EXPECT_EQ(err, FILTER_OK);
        EXPECT_EQ(calls(&w, &h) - start, c.called) << c.width << "x" << c.height;
        if (c.called) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    // The counter must have moved overall, so a double that counts nothing cannot pass.
    EXPECT_GT(calls(&w, &h), before);
}

}  // namespace
