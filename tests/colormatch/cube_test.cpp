// Whole pages through the colour world: every colour of the cube, and the layouts that a page
// comes in, give the bytes that each pixel converted on its own gives.
#include <sched.h>

#include <random>

#include "fixture.h"
#include "sanitizers.h"

namespace colormatch::testing {
namespace {

const ColorWorldHandle kWorld = reinterpret_cast<ColorWorldHandle>(1);

// Under AddressSanitizer or ThreadSanitizer the interpolation of both roads runs about ten times
// slower, so there the test takes every 31st colour (each value of each sample still appears);
// elsewhere all.
constexpr size_t kCubeStep = kUnderAddressSanitizer || kUnderThreadSanitizer ? 31 : 1;

// Every kCubeStep-th 24-bit colour once, in order, the first sample varying fastest.
std::vector<uint8_t> Cube() {
    std::vector<uint8_t> cube;
    cube.reserve(3 * ((size_t{1} << 24) / kCubeStep + 1));
    for (size_t c = 0; c < (size_t{1} << 24); c += kCubeStep)
        for (size_t k = 0; k < 3; ++k) cube.push_back(static_cast<uint8_t>(c >> 8 * k));
    return cube;
}

// The index and samples of the first pixel where two runs of 3-sample pixels differ.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            return "pixel " + std::to_string(i / 3) + ": " + std::to_string(a[i]) + " " +
                   std::to_string(a[i + 1]) + " " + std::to_string(a[i + 2]) + " against " +
                   std::to_string(b[i]) + " " + std::to_string(b[i + 1]) + " " +
                   std::to_string(b[i + 2]);
    return "none";
}

// The page road (each colour converted once, the page spread over the cores, in place as the
// colour filter converts) against each pixel converted on its own by the reference.
TEST_F(ColorMatchTest, EveryColourOfThePageRoadIsThePixelRoads) {
    struct Case {
        const char* source;
        const char* destination;
    };
    const Case cases[] = {{kDebianSrgb, "XV20P-00.icc"}, {kDebianAdobeRgb, "XV20P-00.icc"}};
    const std::vector<uint8_t> cube = Cube();
    for (const Case& c : cases) {
        const std::string source = Profile(c.source), destination = Profile(c.destination);
        const std::vector<uint8_t> expected =
            ReferenceMatch(HostPath(source), HostPath(destination), cube, 3, 3);
        ASSERT_EQ(World(source, destination), kWorld);
        std::vector<uint8_t> page = cube;
        const auto count = static_cast<int32_t>(page.size() / 3);
        PixelMap map{count, 1, 3, 3 * count, page.data()};
        ASSERT_EQ(cm.MatchPixelMap(kWorld, &map, &map), SDKCM_SUCCESS);
        EXPECT_TRUE(page == expected)
            << c.source << ": first difference at " << FirstDifference(page, expected);
    }
}

// A page large enough to go over the cores, on one core and in each layout that a caller may
// hand over, gives the bytes of the same pixels converted from one interleaved map into another.
TEST_F(ColorMatchTest, EveryLayoutOfALargePageGivesTheSameBytes) {
    constexpr int32_t kSide = 512;
    constexpr size_t kCount = size_t{kSide} * kSide;
    std::vector<uint8_t> pixels(4 * kCount);
    std::mt19937 random(417);
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(random() % 24 * 11);
    std::vector<uint8_t> rgb(3 * kCount);
    for (size_t i = 0; i < kCount; ++i)
        for (size_t k = 0; k < 3; ++k) rgb[3 * i + k] = pixels[4 * i + k];
    ASSERT_EQ(World(kDebianSrgb, Printer()), kWorld);
    const std::vector<uint8_t> expected = Match(rgb, 3, 3);
    ASSERT_EQ(expected, ReferenceMatch(HostPath(kDebianSrgb), HostPath(Printer()), rgb, 3, 3));

    // The same page on one core.
    {
        cpu_set_t saved, one;
        ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        const std::vector<uint8_t> alone = Match(rgb, 3, 3);
        ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
        EXPECT_TRUE(alone == expected);
    }

    // Pixels of four samples converted in place into pixels of three.
    std::vector<uint8_t> wide = pixels;
    PixelMap from{kSide, kSide, 4, 4 * kSide, wide.data()};
    PixelMap to{kSide, kSide, 3, 3 * kSide, wide.data()};
    ASSERT_EQ(cm.MatchPixelMap(kWorld, &from, &to), SDKCM_SUCCESS);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wide.begin()));

    // Three planes converted in place.
    std::vector<std::vector<uint8_t>> planes(3, std::vector<uint8_t>(kCount));
    for (size_t i = 0; i < kCount; ++i)
        for (size_t k = 0; k < 3; ++k) planes[k][i] = rgb[3 * i + k];
    PlaneMap map{
        kSide, kSide, 3, 0, {planes[0].data(), planes[1].data(), planes[2].data(), nullptr}};
    ASSERT_EQ(cm.MatchPlaneMap(kWorld, &map, &map), SDKCM_SUCCESS);
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < kCount; ++i)
            ASSERT_EQ(planes[k][i], expected[3 * i + k]) << "plane " << k << " pixel " << i;
}

}  // namespace
}  // namespace colormatch::testing
