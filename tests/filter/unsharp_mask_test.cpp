#include <gtest/gtest.h>

#include <UnsharpMask.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Holds a width x height image of packed three-byte pixels, row after row, which is the layout
// that `filter::UnsharpMask` sharpens in place.
struct Image {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> bytes;

    Image(int32_t w, int32_t h, uint8_t fill = 0)
        : width(w), height(h), bytes(static_cast<size_t>(3) * w * h, fill) {}
    uint8_t* Pixel(int32_t x, int32_t y) {
        return &bytes[3 * (static_cast<size_t>(y) * width + x)];
    }
    void SetGrey(int32_t x, int32_t y, uint8_t v) {
        uint8_t* p = Pixel(x, y);
        p[0] = p[1] = p[2] = v;
    }
    void Sharpen(int32_t threshold, int32_t amount) {
        filter::UnsharpMask(bytes.data(), width, height, threshold, amount);
    }
};

// Columns 0..half-1 grey 100, the rest grey 200.
Image VerticalEdge(int32_t width, int32_t height) {
    Image img(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) img.SetGrey(x, y, x < width / 2 ? 100 : 200);
    return img;
}

// Each byte takes the low 8 bits of a Mersenne Twister draw, so the same seed always gives the
// same image.
Image Noise(int32_t width, int32_t height, unsigned seed) {
    Image img(width, height);
    std::mt19937 random(seed);
    for (auto& b : img.bytes) b = static_cast<uint8_t>(random());
    return img;
}

TEST(UnsharpMask, FlatImageIsUnchanged) {
    // With no difference between neighbours there is nothing to sharpen, whatever the threshold
    // and amount.
    for (int32_t threshold : {-1, 0, 10}) {
        for (int32_t amount : {25, 130, 325}) {
            Image img(7, 5, 123);
            img.Sharpen(threshold, amount);
            EXPECT_EQ(img.bytes, Image(7, 5, 123).bytes) << threshold << " " << amount;
        }
    }
}

TEST(UnsharpMask, EdgeColumns) {
    struct Case {
        int32_t threshold;
        int32_t amount;
        int lastDark, firstBright, secondBright;
    };
    // The step between 100 and 200 changes only columns 3 to 5. A threshold of 100 leaves a step
    // of 100 untouched, and amount INT_MAX drives both sides of the step to the byte limits 0 and
    // 255.
    const Case cases[] = {
        {10, 130, 48, 251, 225},
        {10, 100, 60, 240, 220},  // 2 c - m
        {100, 130, 100, 200, 200},
        {10, INT_MAX, 0, 255, 255},
    };
    for (const Case& c : cases) {
        // Heights 1 and 2 are below the five-line window, and the result must still match height
        // 5.
        for (int32_t height : {1, 2, 5}) {
            Image img = VerticalEdge(8, height);
            img.Sharpen(c.threshold, c.amount);
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < 8; ++x) {
                    int expected = x < 4 ? 100 : 200;
                    if (x == 3) expected = c.lastDark;
                    if (x == 4) expected = c.firstBright;
                    if (x == 5) expected = c.secondBright;
                    ASSERT_EQ(img.Pixel(x, y)[1], expected)
                        << "column " << x << " line " << y << " height " << height << " threshold "
                        << c.threshold << " amount " << c.amount;
                }
            }
        }
    }
}

TEST(UnsharpMask, HorizontalEdgeMarksTheLineBelow) {
    Image img(5, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 5; ++x) img.SetGrey(x, y, y < 3 ? 100 : 200);
    img.Sharpen(10, 130);
    const int expected[] = {100, 100, 48, 251, 225, 200};
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(img.Pixel(x, y)[0], expected[y]) << x << "," << y;
}

TEST(UnsharpMask, ChannelsAreJudgedSeparately) {
    Image img = VerticalEdge(8, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 8; ++x) img.Pixel(x, y)[2] = 50;  // a flat blue channel
    img.Sharpen(10, 130);
    // The red byte at the edge changes, but the flat blue bytes on both sides of the edge stay at
    // 50.
    EXPECT_EQ(img.Pixel(3, 1)[0], 48);
    EXPECT_EQ(img.Pixel(3, 1)[2], 50);
    EXPECT_EQ(img.Pixel(4, 1)[2], 50);
}

TEST(UnsharpMask, SizesOutsideTheEngineLeaveTheImage) {
    struct Case {
        int32_t width, height;
    };
    // The buffer is always 4096 x 2, so each of these sizes fits inside it. Width 4095 is one more
    // than the widest line that `WidestLineIsSharpened` sharpens.
    for (Case c : {Case{4095, 2}, Case{0, 2}, Case{-1, 2}, Case{4, 0}, Case{4, -3}}) {
        Image img = Noise(4096, 2, 7);
        const auto original = img.bytes;
        filter::UnsharpMask(img.bytes.data(), c.width, c.height, 0, 325);
        EXPECT_EQ(img.bytes, original) << c.width << "x" << c.height;
    }
}

TEST(UnsharpMask, WidestLineIsSharpened) {
    Image img = VerticalEdge(4094, 3);
    img.Sharpen(10, 130);
    // The edge of a 4094-wide line lies at column 2047. The columns beside it take the edge values
    // 48 and 251, while the last column, far from the edge, keeps 200.
    EXPECT_EQ(img.Pixel(2046, 2)[0], 48);
    EXPECT_EQ(img.Pixel(2047, 0)[0], 251);
    EXPECT_EQ(img.Pixel(4093, 1)[0], 200);
}

TEST(UnsharpMask, NothingOfAPreviousImageReachesTheNext) {
    Image alone = Noise(9, 6, 1);
    alone.Sharpen(5, 200);

    // A larger image sharpened with other settings in between must not change the second run's
    // result.
    Image before = Noise(20, 11, 2);
    before.Sharpen(0, 325);
    Image after = Noise(9, 6, 1);
    after.Sharpen(5, 200);
    EXPECT_EQ(after.bytes, alone.bytes);
    // The sharpened bytes differ from the plain noise, so the equality above is not reached by
    // sharpening doing nothing.
    EXPECT_NE(after.bytes, Noise(9, 6, 1).bytes);
}

}  // namespace
