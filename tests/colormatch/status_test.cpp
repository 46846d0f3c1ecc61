/*
 * Checks the status codes of the colour-match library when no working colour world exists.
 * WorldFailure builds a world for each kFailures entry from a profile that is broken, unsuitable
 * or never opened. It then expects every match call to return that entry's status and to leave the
 * pixels untouched, both after disposal and after a good world, until Reload. The broken profiles
 * are written on first use through the fixture's Place, with the writers of test_profiles. Two
 * further tests cover the profiles a failed world keeps and matching with no world at all.
 */
#include <lcms2.h>

#include <filesystem>

#include "fixture.h"

namespace colormatch::testing {
namespace {

// Handle value 1: the tests expect CreateColorWorld to return it and pass it to every world call.
const ColorWorldHandle kWorld = reinterpret_cast<ColorWorldHandle>(1);

// One parameter of WorldFailure: which profiles to open and the status that every match call must
// then return.
struct Failure {
    // Also used as the suffix of the test's name, so it must be a valid identifier.
    const char* name;
    std::string source;  // a profile name (see Profiles below), or "" for a handle never opened
    std::string destination;
    int32_t status;
};

// Makes gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const Failure& failure, std::ostream* os) {
    *os << failure.name;
}

class WorldFailure : public ColorMatchTest, public ::testing::WithParamInterface<Failure> {
  protected:
    // The generated profiles of this table, besides the fixture's own.
    std::string Named(const std::string& name) {
        // Six names map to writers of broken or unsuitable profiles; any other name goes to the
        // fixture's own Profile.
        if (name == "TaglessCmyk.icc")
            return Place(name, [](const std::string& p) {
                WriteTagless(p, cmsSigOutputClass, cmsSigCmykData);
            });
        if (name == "TaglessRgb.icc")
            return Place(name, [](const std::string& p) {
                WriteTagless(p, cmsSigDisplayClass, cmsSigRgbData);
            });
        if (name == "UnknownSpace.icc")
            return Place(name, [](const std::string& p) {
                WriteTagless(p, cmsSigDisplayClass, 0x41424344);
            });
        if (name == "Link.icc") return Place(name, WriteDeviceLink);
        // Cut in half: the header and tag directory are whole, the tables past the end are lost.
        if (name == "HalfPrinter.icc")
            return Place(name, [](const std::string& p) {
                WritePrinterRgb(p);
                // Halving the file keeps the header and tag directory but cuts off the tag data
                // they point to.
                std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
            });
        if (name == "HalfCmyk.icc")
            return Place(name, [](const std::string& p) {
                WriteCmyk(p);
                std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
            });
        return Profile(name);
    }
    ProfileHandle OpenOrForeign(const std::string& name) {
        // An empty name gives the handle value 0x1234, which Open never returned, so creation
        // meets a handle that is not a profile.
        return name.empty() ? reinterpret_cast<ProfileHandle>(0x1234) : Open(Named(name));
    }
};

// A failure in the source reports SDKCM_SOURCE_FAILED even when the destination is good, and a
// failure in the destination reports SDKCM_DESTINATION_FAILED.
const Failure kFailures[] = {
    {"CmykSourceWithoutTable", "TaglessCmyk.icc", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"UnknownSourceSpace", "UnknownSpace.icc", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"SourceNeverOpened", "", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"TruncatedCmykSource", "HalfCmyk.icc", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"CmykDestinationWithoutTable", "sRGB.icc", "TaglessCmyk.icc", SDKCM_DESTINATION_FAILED},
    {"DeviceLinkDestination", "sRGB.icc", "Link.icc", SDKCM_DESTINATION_FAILED},
    {"DestinationNeverOpened", "sRGB.icc", "", SDKCM_DESTINATION_FAILED},
    {"RgbSourceWithoutColorants", "TaglessRgb.icc", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"TruncatedPrinterSource", "HalfPrinter.icc", "sRGB.icc", SDKCM_SOURCE_FAILED},
    {"RgbDestinationWithoutColorants", "sRGB.icc", "TaglessRgb.icc", SDKCM_DESTINATION_FAILED},
    {"TruncatedPrinterDestination", "sRGB.icc", "HalfPrinter.icc", SDKCM_DESTINATION_FAILED},
};

// A world that cannot be built still counts as created; every match call then returns its
// failure and changes nothing, even after a good world, until the library is unloaded.
TEST_P(WorldFailure, BlocksMatchingUntilTheLibraryIsUnloaded) {
    const Failure& f = GetParam();
    ProfileHandle source = OpenOrForeign(f.source);
    ProfileHandle destination = OpenOrForeign(f.destination);
    // Creation still returns the world handle; the failure only shows in the later calls.
    EXPECT_EQ(cm.CreateColorWorld(0, &source, nullptr, &destination, nullptr), kWorld);

    std::vector<uint8_t> pixels = TestPixels(3);
    const std::vector<uint8_t> original = pixels;
    const int32_t count = static_cast<int32_t>(pixels.size() / 3);
    PixelMap map{count, 1, 3, 0, pixels.data()};
    // The three planes point into the same interleaved buffer, so any write by either call would
    // break the comparison with `original`.
    PlaneMap planes{1, 1, 3, 0, {pixels.data(), pixels.data() + 1, pixels.data() + 2, nullptr}};
    std::vector<uint8_t> table(SDKCM_MATCH_LUT_BYTES / 256);  // enough for the pixels' entries
    auto refusals = [&] {
        EXPECT_EQ(cm.MatchPixelMap(kWorld, &map, &map), f.status);
        EXPECT_EQ(cm.MatchPlaneMap(kWorld, &planes, &planes), f.status);
        // A null table is passed on purpose: the call must return the failure before it would use
        // the table.
        EXPECT_EQ(cm.MatchMakeIccLut(3, nullptr), f.status);
        EXPECT_EQ(cm.MatchMakeIccLut(4, nullptr), f.status);  // the failure before the count
        PixelMap grey{1, 1, 3, 0, pixels.data()};             // an entry that the small table holds
        EXPECT_EQ(cm.MatchPixelMapIccLut(&grey, &grey, table.data()), f.status);
        EXPECT_EQ(pixels, original);
    };
    refusals();

    // After disposal the world reports 0 components, yet the failure stays. The good world built
    // next does not clear it either, so the same refusals must follow.
    cm.DisposeColorWorld(kWorld);
    EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), 0);
    World(Srgb(), Printer());
    refusals();

    // Only reloading the library clears the failure. Afterwards a good world converts, and the
    // result must equal the reference.
    cm.Reload();
    World(Srgb(), Printer());
    EXPECT_EQ(cm.MatchPixelMap(kWorld, &map, &map), SDKCM_SUCCESS);
    EXPECT_EQ(pixels, ReferenceMatch(HostPath(Srgb()), HostPath(Printer()), original, 3, 3));
}

INSTANTIATE_TEST_SUITE_P(Profiles, WorldFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The destination has no tags, so the world fails, but it still reports 3 and 4 samples and keeps
// the sRGB file open after the caller has closed its handle. Disposal releases that file.
TEST_F(ColorMatchTest, AFailedWorldStillHoldsAndReportsItsProfiles) {
    ProfileHandle source = Open(Srgb());
    ProfileHandle destination = Open(Place("TaglessCmyk.icc", [](const std::string& p) {
        WriteTagless(p, cmsSigOutputClass, cmsSigCmykData);
    }));
    cm.CreateColorWorld(0, &source, nullptr, &destination, nullptr);
    cm.CloseProfile(&source);
    cm.CloseProfile(&destination);
    EXPECT_EQ(cm.GetNumsOfInPixComp(kWorld), 3);
    EXPECT_EQ(cm.GetNumsOfOutPixComp(kWorld), 4);
    EXPECT_EQ(OpenDescriptors(HostPath(Srgb())), 1);
    cm.DisposeColorWorld(kWorld);
    EXPECT_EQ(OpenDescriptors(HostPath(Srgb())), 0);
}

// The first pass runs before any world was created, and the second after a good world was
// disposed. Both must return SDKCM_WORLD_FAILED and touch neither the pixel nor the table.
TEST_F(ColorMatchTest, MatchingWithoutAColourWorldFailsAndChangesNothing) {
    uint8_t pixel[4] = {10, 20, 30, 40};
    PixelMap map{1, 1, 3, 0, pixel};
    PlaneMap planes{1, 1, 3, 0, {pixel, pixel + 1, pixel + 2, nullptr}};
    std::vector<uint8_t> table(3, 0x77);
    for (bool disposed : {false, true}) {
        if (disposed) {
            World(Srgb(), Printer());
            cm.DisposeColorWorld(kWorld);
        }
        EXPECT_EQ(cm.MatchPixelMap(kWorld, &map, &map), SDKCM_WORLD_FAILED);
        EXPECT_EQ(cm.MatchPlaneMap(kWorld, &planes, &planes), SDKCM_WORLD_FAILED);
        EXPECT_EQ(cm.MatchMakeIccLut(3, table.data()), SDKCM_WORLD_FAILED);
        EXPECT_EQ(table, std::vector<uint8_t>(3, 0x77));
        EXPECT_EQ(pixel[0], 10);
        EXPECT_EQ(pixel[2], 30);
    }
    // Only a failed creation is sticky: a good world converts afterwards.
    World(Srgb(), Printer());
    EXPECT_EQ(cm.MatchPixelMap(kWorld, &map, &map), SDKCM_SUCCESS);
}

}  // namespace
}  // namespace colormatch::testing
