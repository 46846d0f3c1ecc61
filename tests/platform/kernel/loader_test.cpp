/*
 * Tests the loader against LoaderProbe.dll, which is installed into a fresh sandbox for each test.
 * The tests cover lookup by name and ordinal, reference counting with a real unload, the module
 * file name and handle lookups, and failures for missing modules. The probe's exports report its
 * own state, so the numbers returned through Call show whether DllMain ran and whether the
 * module's data was reset.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

namespace {

using IntFn = int (*)();

class Loader : public ::testing::Test {
  protected:
    winplat::control::Sandbox box;
    std::u16string path = winplat::control::InstallModule(XV20P_MODULE_DIR "/LoaderProbe.dll");
};

// Resolves an export and calls it at once, so only names the probe exports are passed here.
int Call(HMODULE h, LPCSTR name) {
    return reinterpret_cast<IntFn>(GetProcAddress(h, name))();
}

}  // namespace

TEST_F(Loader, LoadsByWindowsPathAndFindsNamesAndOrdinals) {
    HMODULE h = LoadLibraryW(path.c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Call(h, "ProbeAttaches"), 1);
    EXPECT_EQ(Call(h, MAKEINTRESOURCEA(7)), 1);
    // The first ProbeCount call in this load returns 1, because it increments before returning.
    EXPECT_EQ(Call(h, MAKEINTRESOURCEA(1)), 1);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCEA(2)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(h, "Missing"), nullptr);
    // DllMain received the module's own handle.
    auto instance = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(h, "ProbeInstance"))();
    EXPECT_EQ(instance, h);
    EXPECT_TRUE(FreeLibrary(h));
}

TEST_F(Loader, CountsReferencesAndReallyUnloads) {
    HMODULE first = LoadLibraryW(path.c_str());
    // Upper-casing only the ASCII letters gives another spelling of the same path. The loader must
    // treat it as the same module, returning the same handle and adding a reference.
    std::u16string upper = path;
    for (auto& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    HMODULE second = LoadLibraryW(upper.c_str());  // the same file, other spelling
    ASSERT_EQ(first, second);
    EXPECT_EQ(Call(first, "ProbeCount"), 1);
    EXPECT_EQ(Call(first, "ProbeCount"), 2);
    // Dropping one of two references keeps the module loaded, so its counter keeps the value 2.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(Call(second, "ProbeCount"), 3);  // still loaded
    EXPECT_TRUE(FreeLibrary(second));

    HMODULE again = LoadLibraryW(path.c_str());
    EXPECT_EQ(Call(again, "ProbeCount"), 1);  // state started afresh
    EXPECT_EQ(Call(again, "ProbeAttaches"), 1);
    EXPECT_TRUE(FreeLibrary(again));
    // The previous FreeLibrary dropped the last reference, so this handle is no longer valid.
    EXPECT_FALSE(FreeLibrary(again));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Loader, ModuleFileNameIsTheLoadPath) {
    HMODULE h = LoadLibraryA("C:\\Windows\\System32\\spool\\drivers\\x64\\3\\LoaderProbe.dll");
    ASSERT_NE(h, nullptr);
    WCHAR name[MAX_PATH];
    DWORD n = GetModuleFileNameW(h, name, MAX_PATH);
    EXPECT_EQ(std::u16string(name, n),
              u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\LoaderProbe.dll");
    WCHAR small[8];
    // With a buffer of 8, seven characters and the terminator fit, and the call returns the buffer
    // size.
    EXPECT_EQ(GetModuleFileNameW(h, small, 8), 8u);  // cut and terminated
    EXPECT_EQ(std::u16string(small), u"C:\\Wind");
    char narrow[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(h, narrow, MAX_PATH), n);
    // Lookup by base name ignores case.
    EXPECT_EQ(GetModuleHandleW(u"loaderprobe.DLL"), h);
    FreeLibrary(h);
    // Once its only reference is freed, the module is no longer found.
    EXPECT_EQ(GetModuleHandleW(u"LoaderProbe.dll"), nullptr);
}

TEST_F(Loader, MissingModulesFail) {
    EXPECT_EQ(LoadLibraryW(u"C:\\nowhere\\Nothing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // D: has no mapping, so nothing can be loaded from it.
    EXPECT_EQ(LoadLibraryW(u"D:\\x.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}
