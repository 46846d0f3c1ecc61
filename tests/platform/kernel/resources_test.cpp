/*
 * Tests resource lookup in DLLs loaded with LoadLibraryW from the sandbox. The fixture installs
 * and loads LoaderProbe.dll before each test and frees it afterwards. The tests find resources by
 * number or by name and read their data, check which error each missing piece gives, and read the
 * string table. They also check that a module which links a library shows neither that library's
 * resources nor its exports.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <cstring>

namespace {

class Resources : public ::testing::Test {
  protected:
    void SetUp() override {
        // InstallModule returns the installed path, which LoadLibraryW then loads.
        probe = LoadLibraryW(
            winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderProbe.dll").c_str());
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override { FreeLibrary(probe); }
    // Built before SetUp runs, so the sandbox already exists when the probe is installed.
    winplat::control::Sandbox box;
    HMODULE probe = nullptr;
};

TEST_F(Resources, FindByNumberOrNameAndReadTheData) {
    HRSRC dialog = FindResourceW(probe, MAKEINTRESOURCEW(101), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // The size reported must match the 4 bytes compared below.
    EXPECT_EQ(SizeofResource(probe, dialog), 4u);
    auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(probe, dialog)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "\x01\x00\xFF\xFF", 4), 0);

    HRSRC picture = FindResourceW(probe, u"picture", u"Sample");  // names ignore case
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(probe, picture)), "BM", 2), 0);
}

TEST_F(Resources, MissingResourcesSayWhatIsMissing) {
    struct Case {
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;
    } cases[] = {
        {probe, MAKEINTRESOURCEW(102), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {probe, MAKEINTRESOURCEW(101), RT_BITMAP, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {probe, u"101", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},  // a string is not a number
        {reinterpret_cast<HMODULE>(0x5000), MAKEINTRESOURCEW(101), RT_DIALOG,
         ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    // The error tells what is missing: the name, the type, or any data for a handle that is no
    // loaded module. The string "101" is a name and does not match the number 101.
    for (const auto& c : cases) {
        EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    int stranger = 0;
    // A pointer to a local int is no resource handle, so LoadResource gives null and
    // SizeofResource gives 0.
    EXPECT_EQ(LoadResource(probe, reinterpret_cast<HRSRC>(&stranger)), nullptr);
    EXPECT_EQ(SizeofResource(probe, reinterpret_cast<HRSRC>(&stranger)), 0u);
}

TEST_F(Resources, StringTable) {
    WCHAR buffer[32];
    EXPECT_EQ(LoadStringW(probe, 17, buffer, 32), 15);
    EXPECT_EQ(std::u16string(buffer), u"Unsupported OS.");
    // A buffer of 6 keeps five characters and a terminator.
    EXPECT_EQ(LoadStringW(probe, 1, buffer, 6), 5);  // cut and terminated
    EXPECT_EQ(std::u16string(buffer), u"SETUP");
    const WCHAR* direct = nullptr;
    // A size of 0 makes the call store a pointer into the resource itself. That text has no
    // terminator, so its length of 12 is passed explicitly.
    EXPECT_EQ(LoadStringW(probe, 1, reinterpret_cast<LPWSTR>(&direct), 0), 12);
    EXPECT_EQ(std::u16string(direct, 12), u"SETUP Wizard");
    // A missing id still writes an empty string and sets the error.
    EXPECT_EQ(LoadStringW(probe, 2, buffer, 32), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(Resources, TablesOfLinkedLibrariesAreNotTheModules) {
    // The driver-like module has no tables of its own; neither a resource nor an ordinal of
    // a library it links can be found through it.
    HMODULE plain =
        LoadLibraryW(winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderPlain.dll").c_str());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FindResourceW(plain, MAKEINTRESOURCEW(101), RT_DIALOG), nullptr);
    WCHAR buffer[8];
    EXPECT_EQ(LoadStringW(plain, 1, buffer, 8), 0);
    // Ordinal 1 and ProbeCount belong to the linked library; PlainValue is this module's own
    // export.
    EXPECT_EQ(GetProcAddress(plain, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetProcAddress(plain, "ProbeCount"), nullptr);
    EXPECT_NE(GetProcAddress(plain, "PlainValue"), nullptr);
    FreeLibrary(plain);
}

}  // namespace
