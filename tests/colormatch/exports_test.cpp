/*
 * Checks the loaded library's export table and a few of its entry points. Each of the fifteen
 * names must resolve, along with an alias that adds a trailing underscore, to two distinct
 * addresses that also sit at consecutive ordinals, and nothing may sit past the last pair. Entry
 * points that do nothing must return null or leave their outputs alone. The aliases, called
 * through function pointers, must open profiles, read a header, build, use and dispose of a colour
 * world exactly as the direct calls do.
 */
#include <array>

#include "fixture.h"

namespace colormatch::testing {
namespace {

// The order of this array fixes the ordinals: name i sits at ordinal 2i+1 and its alias at 2i+2,
// so inserting or moving a name shifts every later pair.
constexpr std::array<const char*, 15> kNames = {"SDKCMOpenProfile",
                                                "SDKCMCloseProfile",
                                                "SDKCMCreatLUT",
                                                "SDKCMCreateColorWorld",
                                                "SDKCMDisposeColorWorld",
                                                "SDKCMMatchPixelMap",
                                                "SDKCMMatchPlaneMap",
                                                "SDKCMGetNumsOfInPixComp",
                                                "SDKCMGetNumsOfOutPixComp",
                                                "SDKCMGetPartialProfileElement",
                                                "SDKCMGetProfileHeader",
                                                "SDKCMConvertColorWorldToIPB",
                                                "SDKCMGetTagTableInfo",
                                                "SDKCMMatchMakeIccLut",
                                                "SDKCMMatchPixelMapIccLut"};

TEST_F(ColorMatchTest, ExportsEachFunctionAndItsAliasByNameAndOrdinal) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        std::string name = kNames[i];
        std::string alias = name + "_";
        FARPROC function = GetProcAddress(cm.Module(), name.c_str());
        FARPROC forwarder = GetProcAddress(cm.Module(), alias.c_str());
        ASSERT_NE(function, nullptr) << name;
        ASSERT_NE(forwarder, nullptr) << alias;
        // The alias must be its own entry point, not a second name for the same address.
        EXPECT_NE(function, forwarder) << name;
        // For i = 0 the function is ordinal 1 and its alias ordinal 2; for the last name, i = 14,
        // they are 29 and 30.
        WORD ordinal = static_cast<WORD>(2 * i + 1);
        EXPECT_EQ(GetProcAddress(cm.Module(), MAKEINTRESOURCEA(ordinal)), function) << name;
        EXPECT_EQ(GetProcAddress(cm.Module(), MAKEINTRESOURCEA(ordinal + 1)), forwarder) << alias;
    }
    // Ordinal 31 is one past the last alias, so the table may hold nothing beyond the fifteen
    // pairs.
    EXPECT_EQ(GetProcAddress(cm.Module(), MAKEINTRESOURCEA(31)), nullptr);
}

TEST_F(ColorMatchTest, EntryPointsWithoutEffectReturnNull) {
    int dummy = 0;
    EXPECT_EQ(cm.GetPartialProfileElement(&dummy, 1, 2, &dummy, &dummy), nullptr);
    EXPECT_EQ(cm.ConvertColorWorldToIPB(&dummy, &dummy), nullptr);
    // CreatLUT returns nothing to check; the test only needs it to come back.
    cm.CreatLUT(1, 2, 3, 4, 5, 6);
    // dummy was passed as every output of GetTagTableInfo, so its staying 0 shows the call left
    // all three at zero.
    cm.GetTagTableInfo(&dummy, &dummy, &dummy);
    EXPECT_EQ(dummy, 0);
}

TEST_F(ColorMatchTest, AliasesDoWhatTheirFunctionsDo) {
    auto bind = [&](const char* name) { return GetProcAddress(cm.Module(), name); };
    auto open = reinterpret_cast<SDKCMOpenProfileProc>(bind("SDKCMOpenProfile_"));
    auto header = reinterpret_cast<SDKCMGetProfileHeaderProc>(bind("SDKCMGetProfileHeader_"));
    auto create = reinterpret_cast<SDKCMCreateColorWorldProc>(bind("SDKCMCreateColorWorld_"));
    auto inCount = reinterpret_cast<SDKCMGetNumsOfPixCompProc>(bind("SDKCMGetNumsOfInPixComp_"));
    auto outCount = reinterpret_cast<SDKCMGetNumsOfPixCompProc>(bind("SDKCMGetNumsOfOutPixComp_"));
    auto match = reinterpret_cast<SDKCMMatchPixelMapProc>(bind("SDKCMMatchPixelMap_"));
    auto dispose = reinterpret_cast<SDKCMDisposeColorWorldProc>(bind("SDKCMDisposeColorWorld_"));

    ProfileHandle source = nullptr, destination = nullptr;
    ASSERT_EQ(open(Srgb().c_str(), &source), SDKCM_SUCCESS);
    ASSERT_EQ(open(Cmyk().c_str(), &destination), SDKCM_SUCCESS);
    ProfileHeader h{};
    // The header is read through the alias, and its colour space must be the generated CMYK
    // profile's.
    header(&destination, &h);
    EXPECT_EQ(h.colorSpace, 0x434D594Bu);
    // The world is expected at handle 1, the same handle that the fixture's Match converts
    // through.
    ColorWorldHandle world = create(0, &source, nullptr, &destination, nullptr);
    EXPECT_EQ(world, reinterpret_cast<ColorWorldHandle>(1));
    EXPECT_EQ(inCount(world), 3);
    EXPECT_EQ(outCount(world), 4);

    std::vector<uint8_t> pixels = TestPixels(3);
    std::vector<uint8_t> viaAlias(pixels.size() / 3 * 4);
    // Both maps are one row whose width is the pixel count: three bytes a pixel in, four out.
    PixelMap from{static_cast<int32_t>(pixels.size() / 3), 1, 3, 0, pixels.data()};
    PixelMap to{from.width, 1, 4, 0, viaAlias.data()};
    EXPECT_EQ(match(world, &from, &to), SDKCM_SUCCESS);
    // Match goes through the direct MatchPixelMap, so equal bytes show that the alias converts the
    // same way.
    EXPECT_EQ(viaAlias, Match(pixels, 3, 4));
    dispose(world);
    // After disposal through the alias, the direct call on the same handle reports 0 samples, so
    // both names reach the same colour world.
    EXPECT_EQ(cm.GetNumsOfInPixComp(world), 0);
}

}  // namespace
}  // namespace colormatch::testing
