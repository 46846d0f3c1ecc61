/*
 * Compares the library's colour worlds with the Little CMS reference of ReferenceMatch. For each
 * profile pair in kPairs, a world is created through the fixture, its reported sample counts are
 * checked, and both pixel maps and in-place plane maps must give the reference bytes. The
 * remaining tests use sRGB, printer, CMYK and wide-gamut profiles to check what the conversion
 * ignores, clamps, or reads and writes per pixel. They also cover the maps and component counts
 * accepted, and when worlds release their profile files. Worlds are addressed by handle 1 and
 * disposed between cases where a test needs it.
 */
#include <lcms2.h>

#include "fixture.h"

namespace colormatch::testing {
namespace {

// Handle value 1, the world handle the tests expect from creation.
const ColorWorldHandle kWorld = reinterpret_cast<ColorWorldHandle>(1);

struct Pair {
    const char* name;
    std::string source;  // a generated profile's name or a Windows path
    std::string destination;
    // The sample counts the world must report and the bytes per pixel on each side.
    int inSamples;
    int outSamples;
};

void PrintTo(const Pair& pair, std::ostream* os) {
    *os << pair.name;
}

class Conversion : public ColorMatchTest, public ::testing::WithParamInterface<Pair> {
  protected:
    // The fixture's Profile resolves a generated profile's name or a path.
    std::string SourcePath() { return Profile(GetParam().source); }
    std::string DestinationPath() { return Profile(GetParam().destination); }
};

// The pairs mix three- and four-sample sources and destinations, including one with Windows-path
// profiles.
const Pair kPairs[] = {
    {"SrgbToPrinter", "sRGB.icc", "XV20P-00.icc", 3, 3},
    {"DebianSrgbToAdobeRgb", kDebianSrgb, kDebianAdobeRgb, 3, 3},
    {"WideGamutToSrgb", "WideGamut.icc", "sRGB.icc", 3, 3},
    {"SrgbToCmyk", "sRGB.icc", "CMYK.icc", 3, 4},
    {"CmykToPrinter", "CMYK.icc", "XV20P-00.icc", 4, 3},
};

// Pixel maps and plane maps give what Little CMS gives for each pixel on its own.
TEST_P(Conversion, MatchesLittleCmsPixelByPixel) {
    const Pair& pair = GetParam();
    std::vector<uint8_t> pixels = TestPixels(pair.inSamples);
    std::vector<uint8_t> expected =
        ReferenceMatch(HostPath(SourcePath()), HostPath(DestinationPath()), pixels, pair.inSamples,
                       pair.outSamples);
    ASSERT_EQ(World(SourcePath(), DestinationPath()), kWorld);
    EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), pair.inSamples);
    EXPECT_EQ(cm.GetNumsOfOutPixComp(kWorld), pair.outSamples);
    EXPECT_EQ(Match(pixels, pair.inSamples, pair.outSamples), expected);

    // The same pixels as planes, in place.
    const size_t count = pixels.size() / pair.inSamples;
    // Four planes always exist, so the fourth pointer is valid even for three-sample pixels, and a
    // CMYK result has a plane to go to.
    std::vector<std::vector<uint8_t>> planes(4, std::vector<uint8_t>(count));
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < pair.inSamples; ++k) planes[k][i] = pixels[i * pair.inSamples + k];
    PlaneMap map{static_cast<int32_t>(count),
                 1,
                 pair.inSamples,
                 0,
                 {planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data()}};
    // The output shares the input planes and differs only in its component count, so the
    // conversion runs in place. For SrgbToCmyk, plane 3 receives black.
    PlaneMap out = map;
    out.components = pair.outSamples;
    ASSERT_EQ(cm.MatchPlaneMap(kWorld, &map, &out), SDKCM_SUCCESS);
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < pair.outSamples; ++k)
            ASSERT_EQ(planes[k][i], expected[i * pair.outSamples + k]) << "pixel " << i;
}

INSTANTIATE_TEST_SUITE_P(Profiles, Conversion, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorMatchTest, IntentAndCurveTableDoNotChangeTheConversion) {
    std::vector<uint8_t> pixels = TestPixels(3);
    std::vector<uint8_t> expected =
        ReferenceMatch(HostPath(Srgb()), HostPath(Printer()), pixels, 3, 3);
    // Filled with 0x11, neither a valid table nor zeros, so any use of it would move the result
    // away from the reference.
    std::vector<uint8_t> curves(5 * 256 * 2, 0x11);
    // All three intents must give the perceptual reference unchanged.
    for (int32_t intent : {0, 1, 2}) {
        ProfileHandle from = Open(Srgb());
        ProfileHandle to = Open(Printer());
        cm.CreateColorWorld(intent, &from, nullptr, &to, curves.data());
        EXPECT_EQ(Match(pixels, 3, 3), expected) << "intent " << intent;
        cm.DisposeColorWorld(kWorld);
    }
}

// Little CMS gives floats outside 0..1 for colours outside the destination's gamut; they are
// clamped rather than wrapped into other bytes.
TEST_F(ColorMatchTest, OutOfGamutResultsAreClampedToTheEnds) {
    // Confirms first that Little CMS gives values outside 0..1 for pure green, so that the clamp
    // below is really tested.
    cmsHPROFILE wide = cmsOpenProfileFromFile(HostPath(WideGamut()).c_str(), "r");
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM raw = cmsCreateTransform(wide, TYPE_RGB_FLT, srgb, TYPE_RGB_FLT,
                                           INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);
    float green[3] = {0, 1, 0}, unbounded[3];
    cmsDoTransform(raw, green, unbounded, 1);
    cmsDeleteTransform(raw);
    cmsCloseProfile(wide);
    cmsCloseProfile(srgb);
    ASSERT_LT(unbounded[0], 0.0f);
    ASSERT_GT(unbounded[1], 1.0f);

    World(WideGamut(), Srgb());
    // The negative red clamps to 0 and the green above 1 clamps to 255.
    EXPECT_EQ(Match({0, 255, 0}, 3, 3), (std::vector<uint8_t>{0, 255, 0}));
}

TEST_F(ColorMatchTest, SourceAndDestinationAdvanceByTheirOwnPixelSizes) {
    World(Srgb(), Printer());
    std::vector<uint8_t> rgb = TestPixels(3);
    const size_t count = rgb.size() / 3;
    std::vector<uint8_t> expected = Match(rgb, 3, 3);

    // Four bytes read per pixel (the fourth is not a sample of an RGB profile), three written;
    // the destination buffer past its pixels stays as it was.
    std::vector<uint8_t> rgbx;
    for (size_t i = 0; i < count; ++i)
        rgbx.insert(rgbx.end(), {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0x99});
    // The 16 extra bytes of 0xEE catch any write past the last pixel.
    std::vector<uint8_t> out(3 * count + 16, 0xEE);
    PixelMap source{static_cast<int32_t>(count), 1, 4, 0, rgbx.data()};
    PixelMap destination{0, 0, 3, 0, out.data()};  // its width and height are not read
    ASSERT_EQ(cm.MatchPixelMap(kWorld, &source, &destination), SDKCM_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3 * count), expected);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 3 * count, out.end()),
              std::vector<uint8_t>(16, 0xEE));

    // In place, four bytes to three.
    std::vector<uint8_t> inPlace = rgbx;
    // Converting four bytes to three in place works from the front: pixel i writes up to byte 3i +
    // 2, while the next pixel's bytes start at 4i + 4.
    PixelMap same{static_cast<int32_t>(count), 1, 4, 0, inPlace.data()};
    PixelMap sameOut{static_cast<int32_t>(count), 1, 3, 0, inPlace.data()};
    ASSERT_EQ(cm.MatchPixelMap(kWorld, &same, &sameOut), SDKCM_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(inPlace.begin(), inPlace.begin() + 3 * count), expected);

    // A fourth destination byte beyond the profile's three samples keeps the source's fourth
    // byte, or 0 when the source has three.
    std::vector<uint8_t> four(4 * count);
    destination = {0, 0, 4, 0, four.data()};
    // The four-sample source runs first and fills the fourth bytes with 0x99. The three-sample run
    // must then overwrite them with 0.
    for (int32_t components : {4, 3}) {
        source = {static_cast<int32_t>(count), 1, components, 0,
                  components == 4 ? rgbx.data() : rgb.data()};
        ASSERT_EQ(cm.MatchPixelMap(kWorld, &source, &destination), SDKCM_SUCCESS);
        for (size_t i = 0; i < count; ++i) {
            // Sample 1 shows that the three samples still arrive; the fourth byte is the one under
            // test.
            ASSERT_EQ(four[4 * i + 1], expected[3 * i + 1]);
            ASSERT_EQ(four[4 * i + 3], components == 4 ? 0x99 : 0) << "pixel " << i;
        }
    }
}

// A profile with more samples than the pixel map has bytes gets 0 for the samples it lacks.
TEST_F(ColorMatchTest, MissingSourceSamplesCountAsZero) {
    World(Cmyk(), Printer());
    // The same pixels padded with a black of 0 are what the four-sample reference sees.
    std::vector<uint8_t> cmy = TestPixels(3);
    std::vector<uint8_t> cmyk;
    for (size_t i = 0; i < cmy.size(); i += 3)
        cmyk.insert(cmyk.end(), {cmy[i], cmy[i + 1], cmy[i + 2], 0});
    EXPECT_EQ(Match(cmy, 3, 3), ReferenceMatch(HostPath(Cmyk()), HostPath(Printer()), cmyk, 4, 3));
}

// A page converts in calls of many pixels; rows longer than one call and maps of many rows
// give what single pixels give.
TEST_F(ColorMatchTest, LargeMapsConvertLikeSinglePixels) {
    World(Srgb(), Printer());
    std::vector<uint8_t> pixels;
    // Three rows of 12000 pixels, 108000 bytes, made from repeated test pixels and cut to size.
    // The row stride equals the row's bytes, so the rows are contiguous.
    while (pixels.size() < 3 * 12000 * 3) {
        std::vector<uint8_t> more = TestPixels(3);
        pixels.insert(pixels.end(), more.begin(), more.end());
    }
    pixels.resize(3 * 12000 * 3);
    std::vector<uint8_t> expected =
        ReferenceMatch(HostPath(Srgb()), HostPath(Printer()), pixels, 3, 3);
    PixelMap page{12000, 3, 3, 3 * 12000, pixels.data()};
    ASSERT_EQ(cm.MatchPixelMap(kWorld, &page, &page), SDKCM_SUCCESS);
    EXPECT_EQ(pixels, expected);
}

TEST_F(ColorMatchTest, EmptyMapsConvertNothing) {
    World(Srgb(), Printer());
    uint8_t pixel[3] = {1, 2, 3};
    // Zero and negative sizes both count as empty: the call succeeds and converts nothing.
    for (auto [width, height] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {3, -1}}) {
        PixelMap map{width, height, 3, 0, pixel};
        EXPECT_EQ(cm.MatchPixelMap(kWorld, &map, &map), SDKCM_SUCCESS);
        EXPECT_EQ(pixel[0], 1);
    }
}

TEST_F(ColorMatchTest, SampleCountsComeFromTheProfilesColourSpaces) {
    // With no world created yet, both counts are 0.
    EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), 0);
    EXPECT_EQ(cm.GetNumsOfOutPixComp(kWorld), 0);
    struct Case {
        std::string source, destination;
        int in, out;
    };
    // Gray gives 1 sample, Lab 3 and CMYK 4, each on whichever side it stands.
    const Case cases[] = {
        {kDebianGray, Srgb(), 1, 3},
        {kDebianLab, Cmyk(), 3, 4},
        {Cmyk(), kDebianGray, 4, 1},
    };
    for (const Case& c : cases) {
        World(c.source, c.destination);
        EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), c.in) << c.source;
        EXPECT_EQ(cm.GetNumsOfOutPixComp(kWorld), c.out) << c.destination;
        cm.DisposeColorWorld(kWorld);
        EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), 0);
        EXPECT_EQ(cm.GetNumsOfOutPixComp(kWorld), 0);
    }
}

TEST_F(ColorMatchTest, PlaneMapComponentsMustMatchTheProfiles) {
    // The world expects 4 source and 3 destination samples. Three source components fail on the
    // source; after both are set to 4, the destination fails. The source is checked first, and
    // neither failure writes to the planes.
    World(Cmyk(), Srgb());
    uint8_t plane[4][1] = {{10}, {20}, {30}, {40}};
    PlaneMap source{1, 1, 3, 0, {plane[0], plane[1], plane[2], plane[3]}};
    PlaneMap destination = source;
    EXPECT_EQ(cm.MatchPlaneMap(kWorld, &source, &destination), SDKCM_SOURCE_COMPONENTS);
    source.components = 4;
    destination.components = 4;
    EXPECT_EQ(cm.MatchPlaneMap(kWorld, &source, &destination), SDKCM_DESTINATION_COMPONENTS);
    EXPECT_EQ(plane[0][0], 10);
    EXPECT_EQ(plane[3][0], 40);
}

TEST_F(ColorMatchTest, OneProfileCanBeBothSourceAndDestination) {
    ProfileHandle printer = Open(Printer());
    // The same handle serves as both source and destination. After the caller closes it, the world
    // keeps the file open until disposal.
    cm.CreateColorWorld(0, &printer, nullptr, &printer, nullptr);
    cm.CloseProfile(&printer);
    std::vector<uint8_t> pixels = TestPixels(3);
    EXPECT_EQ(Match(pixels, 3, 3),
              ReferenceMatch(HostPath(Printer()), HostPath(Printer()), pixels, 3, 3));
    cm.DisposeColorWorld(kWorld);
    EXPECT_EQ(OpenDescriptors(HostPath(Printer())), 0);
}

// The filter never does it, but a second world may follow the first without a disposal: the
// first world's profiles go, unless the second one takes them.
TEST_F(ColorMatchTest, ANewColourWorldReplacesTheOldOne) {
    ProfileHandle srgb = Open(Srgb());
    ProfileHandle printer = Open(Printer());
    ProfileHandle cmyk = Open(Cmyk());
    // A second creation without disposal: the printer file closes, and sRGB, used by both worlds,
    // stays open once, not twice.
    cm.CreateColorWorld(0, &srgb, nullptr, &printer, nullptr);
    cm.CreateColorWorld(0, &srgb, nullptr, &cmyk, nullptr);
    EXPECT_EQ(OpenDescriptors(HostPath(Printer())), 0);
    EXPECT_EQ(OpenDescriptors(HostPath(Srgb())), 1);
    std::vector<uint8_t> pixels = TestPixels(3);
    EXPECT_EQ(Match(pixels, 3, 4),
              ReferenceMatch(HostPath(Srgb()), HostPath(Cmyk()), pixels, 3, 4));
}

}  // namespace
}  // namespace colormatch::testing
