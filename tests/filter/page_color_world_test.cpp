// How the page pass uses the colour matching library, seen through a recording double of it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"

namespace {

using filter_test::FilterModule;
using filter_test::OpenHandle;

// Fixture that loads the filter module with a recording double of the colour matching library, so
// each test can compare the text of the calls the page pass made against an expected sequence.
// SetUp leaves colour matching switched on in `settings`, and InitPage hands those settings to the
// handle before each page.
class PageColorWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE ends SetUp here if Load failed, so the library and handle below
        // are never touched on a module that did not load.
        ASSERT_NO_FATAL_FAILURE(env.Load());
        // A reference of the test's own keeps the double's record past the handle's close.
        const std::u16string path = env.folder + u"\\CMXV20P.dll";
        // TearDown frees this reference only after the handle is reset, so the double stays loaded
        // while close disposes of the world.
        library = LoadLibraryW(path.c_str());
        ASSERT_NE(library, nullptr);
        handle = std::make_unique<OpenHandle>(env.api);
        // Settings start from what the freshly opened handle gives out, so each test changes only
        // the fields it names, profile paths included.
        settings = handle->Settings();
        settings.colorMatching = 1;
    }
    // The calls the double recorded since the last look.
    std::string Calls() {
        // The double returns its whole record since it was loaded, and `seen` marks how much was
        // already handed out. Example: a 20-character record after an earlier look at 12 gives
        // back characters 12 to 19 and moves `seen` to 20.
        std::string all =
            FilterModule::LibraryEntry<const char* (*)()>(u"CMXV20P.dll", "FakeCalls")();
        std::string fresh = all.substr(seen);
        seen = all.size();
        return fresh;
    }
    int32_t InitPage(int16_t* err, int32_t width = 4, int32_t height = 3) {
        EXPECT_TRUE(handle->SetSettings(settings));
        // Discards the record up to now, so the caller's next Calls() holds only what initpage
        // did.
        Calls();
        // The default 4 x 3 page at three bytes a pixel is 36 bytes, the size of the page vectors
        // in the tests.
        return env.api.initpage(handle->get(), width, height, 0, err);
    }
    void SetPath(char (&field)[260], const std::string& path) {
        // Zeroes the whole field before copying, so no tail of an earlier, longer path survives
        // behind the new one.
        std::memset(field, 0, sizeof field);
        std::memcpy(field, path.data(), path.size());
    }
    // The expected record line for opening a profile from the module's folder.
    std::string Open(const char* file) { return "open " + env.WindowsPath(file) + "\n"; }
    void TearDown() override {
        // The handle goes first: its close can still record a dispose in the double, which must
        // stay loaded until then.
        handle.reset();
        if (library) FreeLibrary(library);
    }

    // The three libraries the module is loaded with, the recording colour matching double among
    // them.
    FilterModule env{
        {filter_test::kResizeLibrary, filter_test::kFakeColorMatch, filter_test::kImageLibrary}};
    std::unique_ptr<OpenHandle> handle;
    HMODULE library = nullptr;
    FilterSettings settings{};
    // Length of the double's record that Calls() has already returned.
    size_t seen = 0;
};

// A good page opens the input profile, then the output profile, creates the world with intent 0
// and closes both profiles. The world itself is disposed once, by the next initpage, by freepage
// or by close.
TEST_F(PageColorWorld, BuiltFromTheTwoProfilesWhichAreClosedAgain) {
    int16_t err = -1;
    ASSERT_EQ(InitPage(&err), 1);
    EXPECT_EQ(err, FILTER_OK);
    EXPECT_EQ(Calls(), Open("sRGB_IEC61966-2-1_black_scaled.icc") + Open("XV20P-00.icc") +
                           "create intent 0\nclose\nclose\n");
    // A further page disposes of the world first; freeing the page and closing dispose too.
    ASSERT_EQ(env.api.initpage(handle->get(), 4, 3, 0, nullptr), 1);
    // Only the first eight characters are compared; the rest is the new page's open and create
    // sequence.
    EXPECT_EQ(Calls().substr(0, 8), "dispose\n");
    ASSERT_EQ(env.api.freepage(handle->get(), nullptr), 1);
    EXPECT_EQ(Calls(), "dispose\n");
    // A second freepage has no world left, so nothing is recorded.
    ASSERT_EQ(env.api.freepage(handle->get(), nullptr), 1);
    EXPECT_EQ(Calls(), "");
    // Builds a fresh world so that close has one to dispose; the Calls() after it drops this
    // page's setup.
    ASSERT_EQ(env.api.initpage(handle->get(), 4, 3, 0, nullptr), 1);
    Calls();
    env.api.close(handle->get());
    EXPECT_EQ(Calls(), "dispose\n");
}

// Command 0 restores the default settings, colour matching off among them, but leaves the
// page's colour world to the page: the pass stops matching until colour matching is on again,
// then matches through the same world, and closing disposes of it once.
TEST_F(PageColorWorld, ResetSettingsKeepThePagesWorld) {
    ASSERT_EQ(InitPage(nullptr), 1);
    Calls();
    int32_t size = -1;
    ASSERT_EQ(env.api.preference(handle->get(), FILTER_PREF_RESET, 0, nullptr, &size, nullptr), 1);
    // The reset records nothing: the page's world is not disposed by command 0.
    EXPECT_EQ(Calls(), "");
    std::vector<uint8_t> page(36, 0x0F);
    ASSERT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(page, std::vector<uint8_t>(36, 0x0F));

    // Handing the fixture's settings back in turns matching on again without a new initpage. The
    // match then runs on the same 4 x 3 page, rowBytes 4 x 3 = 12.
    ASSERT_TRUE(handle->SetSettings(settings));
    ASSERT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(Calls(), "match 4x3 rowBytes 12 in place\n");
    // The double turns every 0x0F byte into 0xF0, which shows that the match wrote the page.
    EXPECT_EQ(page, std::vector<uint8_t>(36, 0xF0));
    env.api.close(handle->get());
    EXPECT_EQ(Calls(), "dispose\n");
}

// A profile that opened is always closed again before initpage returns 0. The CMYK input is closed
// after its own open, both profiles of the grey case are closed, and a missing input records only
// its open.
TEST_F(PageColorWorld, ProfilesThatCannotBeUsed) {
    struct Case {
        const char* what;
        std::string input, output;
        int16_t code;
        std::string calls;
    };
    const std::string cmyk = env.WindowsPath("CMYK.icc");
    const std::string gray = env.WindowsPath("Gray.icc");
    const std::string srgb = env.WindowsPath("sRGB_IEC61966-2-1_black_scaled.icc");
    const std::string missing = env.WindowsPath("missing.icc");
    const Case cases[] = {
        {"CMYK input", cmyk, srgb, FILTER_ERROR_PROFILE, Open("CMYK.icc") + "close\n"},
        {"grey output", srgb, gray, FILTER_ERROR_PROFILE,
         Open("sRGB_IEC61966-2-1_black_scaled.icc") + Open("Gray.icc") + "close\nclose\n"},
        {"missing input", missing, srgb, FILTER_ERROR_PROFILE, Open("missing.icc")},
        {"missing output", srgb, missing, FILTER_ERROR_PROFILE,
         Open("sRGB_IEC61966-2-1_black_scaled.icc") + Open("missing.icc") + "close\n"},
        // Empty paths are refused before anything is opened.
        {"empty output", cmyk, "", FILTER_ERROR_ARGUMENT, ""},
        {"empty input", "", srgb, FILTER_ERROR_ARGUMENT, ""},
    };
    for (const Case& c : cases) {
        // The settings carry over from case to case, so both paths are overwritten every time.
        SetPath(settings.inputProfile, c.input);
        SetPath(settings.outputProfile, c.output);
        int16_t err = -1;
        EXPECT_EQ(InitPage(&err), 0) << c.what;
        EXPECT_EQ(err, c.code) << c.what;
        EXPECT_EQ(Calls(), c.calls) << c.what;
        // No world: the page pass does no matching, and the page size stays set.
        std::vector<uint8_t> page(36, 40);
        // filterDo still returns 1: a page without a world is passed through unmatched rather than
        // failed.
        EXPECT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
        EXPECT_EQ(page, std::vector<uint8_t>(36, 40)) << c.what;
        EXPECT_EQ(Calls(), "") << c.what;
    }
}

TEST_F(PageColorWorld, AWorldNotCreated) {
    // FakeRefuseWorld makes the double refuse to create the world. It is switched back right after
    // initpage, before any check can end the test.
    FilterModule::LibraryEntry<void (*)(bool)>(u"CMXV20P.dll", "FakeRefuseWorld")(true);
    int16_t err = -1;
    EXPECT_EQ(InitPage(&err), 0);
    FilterModule::LibraryEntry<void (*)(bool)>(u"CMXV20P.dll", "FakeRefuseWorld")(false);
    // A world that cannot be created is reported as FILTER_ERROR_MEMORY, unlike the
    // FILTER_ERROR_PROFILE of unusable profiles.
    EXPECT_EQ(err, FILTER_ERROR_MEMORY);
    // Both profiles are closed again; the page size stays set, without a world.
    EXPECT_EQ(Calls(), Open("sRGB_IEC61966-2-1_black_scaled.icc") + Open("XV20P-00.icc") +
                           "create intent 0\nclose\nclose\n");
    // startpage works on the page size that initpage kept. Close records no dispose, since no
    // world was made.
    EXPECT_EQ(env.api.startpage(handle->get(), nullptr), 1);
    env.api.close(handle->get());
    EXPECT_EQ(Calls(), "");
}

TEST_F(PageColorWorld, APathWithoutTerminatorCountsAsEmpty) {
    // Filling all 260 bytes with 'a' leaves no terminator, and initpage treats the path as empty,
    // so nothing is opened.
    std::memset(settings.outputProfile, 'a', sizeof settings.outputProfile);
    int16_t err = -1;
    EXPECT_EQ(InitPage(&err), 0);
    EXPECT_EQ(err, FILTER_ERROR_ARGUMENT);
    EXPECT_EQ(Calls(), "");
}

TEST_F(PageColorWorld, MatchingIsOnlyOnForOne) {
    // Only colorMatching == 1 matches. With 0, 2 and -1 each page still initialises, but filterDo
    // leaves the bytes alone and the double records nothing.
    for (int32_t value : {0, 2, -1}) {
        settings.colorMatching = value;
        int16_t err = -1;
        EXPECT_EQ(InitPage(&err), 1);
        EXPECT_EQ(err, FILTER_OK);
        std::vector<uint8_t> page(36, 40);
        EXPECT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
        EXPECT_EQ(page, std::vector<uint8_t>(36, 40)) << value;
        EXPECT_EQ(Calls(), "") << value;
    }
}

// Intents 0 to 2 pass through as they are, while 3 and -1 become intent 0. Curves reach the create
// call only when curveSet2On is 1, shown by the entries set to 77 and 88 below.
TEST_F(PageColorWorld, IntentsAndCurves) {
    struct Case {
        int16_t intent;
        int32_t curvesOn;
        std::string create;
    };
    const Case cases[] = {
        {0, 0, "create intent 0\n"},  {1, 0, "create intent 1\n"},
        {2, 0, "create intent 2\n"},  {3, 0, "create intent 0\n"},
        {-1, 0, "create intent 0\n"}, {2, 1, "create intent 2 curves 77,88\n"},
        {0, 2, "create intent 0\n"},
    };
    settings.curveSet2.curveTables[0][0] = 77;
    settings.curveSet2.curveTables[4][255] = 88;
    for (const Case& c : cases) {
        settings.renderingIntent = c.intent;
        settings.curveSet2On = c.curvesOn;
        ASSERT_EQ(InitPage(nullptr), 1);
        const std::string calls = Calls();
        // This uses find rather than equality, because the record also holds the profile opens and
        // closes around the create line.
        EXPECT_NE(calls.find(c.create), std::string::npos) << calls;
    }
}

TEST_F(PageColorWorld, AllRowsAreMatchedAtOnceInPlace) {
    // A whole-page pass matches all rows in one call: 6 x 5 pixels, rowBytes 6 x 3 = 18.
    ASSERT_EQ(InitPage(nullptr, 6, 5), 1);
    Calls();
    std::vector<uint8_t> page(6 * 5 * 3, 0x0F);
    ASSERT_EQ(env.api.filterDo(handle->get(), page.data(), 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(Calls(), "match 6x5 rowBytes 18 in place\n");
    EXPECT_EQ(page, std::vector<uint8_t>(page.size(), 0xF0));
    // A region is matched on its own width.
    ASSERT_EQ(env.api.filterDo(handle->get(), page.data(), 3, 4, 2, 1, nullptr), 1);
    EXPECT_EQ(Calls(), "match 3x4 rowBytes 9 in place\n");
}

TEST_F(PageColorWorld, AFailedMatchFailsThePage) {
    ASSERT_EQ(InitPage(nullptr, 6, 5), 1);
    // FakeSetMatchResult(-3) makes the double's match fail. Both the whole-page pass (width 0) and
    // a 4 x 4 region then return 0 with FILTER_ERROR_PROFILE.
    FilterModule::LibraryEntry<void (*)(int32_t)>(u"CMXV20P.dll", "FakeSetMatchResult")(-3);
    std::vector<uint8_t> page(6 * 5 * 3, 9);
    for (uint32_t width : {0u, 4u}) {
        int16_t err = -1;
        EXPECT_EQ(env.api.filterDo(handle->get(), page.data(), width, width, 0, 0, &err), 0);
        EXPECT_EQ(err, FILTER_ERROR_PROFILE);
    }
    // Puts the double's match result back to 0.
    FilterModule::LibraryEntry<void (*)(int32_t)>(u"CMXV20P.dll", "FakeSetMatchResult")(0);
}

}  // namespace
