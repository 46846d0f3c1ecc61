/*
 * Checks how open binds the three libraries that sit beside the module. A library that is missing,
 * lacks a required export, refuses to load or is not a library makes open fail with that library's
 * error code and leaves none of the three loaded. Each open handle keeps the libraries loaded
 * until it is closed. A module path cut at 260 characters is treated as having no directory.
 * LoadedLibraries takes a snapshot, by file name, of which of the three are loaded in the process.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "filter_module.h"

namespace {

using filter_test::FilterModule;
using filter_test::IsLoaded;
using filter_test::Libraries;

struct Loaded {
    bool resize, colorMatch, imageProcessing;
    // The defaulted equality lets EXPECT_EQ compare snapshots, and operator<< prints them as three
    // digits when a check fails.
    bool operator==(const Loaded&) const = default;
};

Loaded LoadedLibraries() {
    return {IsLoaded(u"QMXV20P.dll"), IsLoaded(u"CMXV20P.dll"), IsLoaded(u"IPXV20P.dll")};
}

std::ostream& operator<<(std::ostream& os, const Loaded& l) {
    // Booleans stream as 1 or 0, so resize and colour matching loaded without image processing
    // prints "110".
    return os << l.resize << l.colorMatch << l.imageProcessing;
}

TEST(LibraryBinding, AFailedOpenNamesTheLibraryAndLeavesNothingLoaded) {
    struct Case {
        const char* what;
        Libraries libraries;
        int16_t code;
    };
    const Case cases[] = {
        {"no resize library",
         {"", filter_test::kColorMatchLibrary, filter_test::kImageLibrary},
         FILTER_ERROR_RESIZE_LIBRARY},
        {"resize library without Finish",
         {filter_test::kResizeWithoutFinish, filter_test::kColorMatchLibrary,
          filter_test::kImageLibrary},
         FILTER_ERROR_RESIZE_LIBRARY},
        {"resize library that refuses to load",
         {filter_test::kResizeUnloadable, filter_test::kColorMatchLibrary,
          filter_test::kImageLibrary},
         FILTER_ERROR_RESIZE_LIBRARY},
        {"no colour matching library",
         {filter_test::kResizeLibrary, "", filter_test::kImageLibrary},
         FILTER_ERROR_COLOR_LIBRARY},
        // A name that nothing calls is needed all the same.
        {"colour matching library without SDKCMGetPartialProfileElement",
         {filter_test::kResizeLibrary, filter_test::kColorMatchWithoutPartialElement,
          filter_test::kImageLibrary},
         FILTER_ERROR_COLOR_LIBRARY},
        {"no image processing library",
         {filter_test::kResizeLibrary, filter_test::kColorMatchLibrary, ""},
         FILTER_ERROR_IMAGE_LIBRARY},
    };
    // Each case gets a fresh sandbox, and loading the module itself must succeed; only open fails.
    // The second open, with a null error pointer, shows that the failure does not depend on `err`.
    for (const Case& c : cases) {
        FilterModule env(c.libraries);
        ASSERT_NO_FATAL_FAILURE(env.Load());
        int16_t err = -1;
        EXPECT_EQ(env.api.open(&err), nullptr) << c.what;
        EXPECT_EQ(err, c.code) << c.what;
        EXPECT_EQ(LoadedLibraries(), (Loaded{false, false, false})) << c.what;
        EXPECT_EQ(env.api.open(nullptr), nullptr) << c.what;
    }
}

TEST(LibraryBinding, AFileThatIsNoLibraryCannotBeBound) {
    FilterModule env({filter_test::kResizeLibrary, filter_test::kColorMatchLibrary, ""});
    // Writes text under the image-processing library's name, so the file exists but cannot be
    // loaded as a library.
    std::ofstream(env.HostPath("IPXV20P.dll")) << "not a shared object";
    ASSERT_NO_FATAL_FAILURE(env.Load());
    int16_t err = -1;
    EXPECT_EQ(env.api.open(&err), nullptr);
    EXPECT_EQ(err, FILTER_ERROR_IMAGE_LIBRARY);
    EXPECT_EQ(LoadedLibraries(), (Loaded{false, false, false}));
}

// Load alone loads none of the libraries. They stay loaded while either handle is open, whichever
// one is closed first.
TEST(LibraryBinding, EachHandleHoldsTheLibrariesUntilItIsClosed) {
    FilterModule env;
    ASSERT_NO_FATAL_FAILURE(env.Load());
    EXPECT_EQ(LoadedLibraries(), (Loaded{false, false, false}));
    for (bool firstClosesFirst : {true, false}) {
        FilterHandle* first = env.api.open(nullptr);
        FilterHandle* second = env.api.open(nullptr);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(LoadedLibraries(), (Loaded{true, true, true}));
        env.api.close(firstClosesFirst ? first : second);
        EXPECT_EQ(LoadedLibraries(), (Loaded{true, true, true}));
        env.api.close(firstClosesFirst ? second : first);
        EXPECT_EQ(LoadedLibraries(), (Loaded{false, false, false}));
        // A second close has nothing left to release.
        env.api.close(first);
        // Handles are freed only after they are closed, and both are freed in every round.
        env.api.disposPtr(first);
        env.api.disposPtr(second);
    }
}

// The folder is 3 + 120 + 1 + 120 + 1 + 30 = 275 characters, so the module path is over 260 before
// the file name is even added.
TEST(LibraryBinding, ACutModulePathCountsAsNoDirectory) {
    // A folder so deep that the module's own path is cut at 260 characters.
    const std::u16string deep = u"C:\\" + std::u16string(120, u'd') + u"\\" +
                                std::u16string(120, u'e') + u"\\" + std::u16string(30, u'f');
    // Empty library paths install nothing in the deep folder. The constructor still writes the
    // profiles there, but the module does not look for them there.
    FilterModule env({"", "", ""}, deep);
    // Without a directory the libraries and profiles are looked for at the root of the drive.
    for (const char* library :
         {filter_test::kResizeLibrary, filter_test::kColorMatchLibrary, filter_test::kImageLibrary})
        winplat::control::InstallModule(library, u"C:\\");
    ASSERT_NO_FATAL_FAILURE(env.Load());
    int16_t err = -1;
    FilterHandle* h = env.api.open(&err);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(err, FILTER_OK);
    FilterSettings s{};
    int32_t size = sizeof s;
    ASSERT_EQ(env.api.preference(h, FILTER_PREF_GET, 0, &s, &size, nullptr), 1);
    // With no directory, each profile name is left as a bare backslash followed by the file name.
    EXPECT_STREQ(s.inputProfile, "\\sRGB_IEC61966-2-1_black_scaled.icc");
    EXPECT_STREQ(s.outputProfile, "\\XV20P-00.icc");
    env.api.close(h);
    env.api.disposPtr(h);
}

}  // namespace
