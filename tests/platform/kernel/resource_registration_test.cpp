/*
 * Tests resources registered for a bare module handle. A ResourceScene ties a manifest resource
 * and a string table to kModule while it lives, and the Windows resource, string and
 * activation-context calls must then find them. The tests cover LoadString in both widths, a
 * second scene whose registration ends with its scope, and activation contexts made from the
 * registered manifest, including their stacking rules and lifetime.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/activation.h>
#include <winplat/control/resources.h>
#include <winplat/module.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7100000);
const char kManifest[] = "<assembly manifestVersion=\"1.0\"/>";
// The manifest is resource 2, sized without its terminator. This table ends with an all-null
// entry, and kStrings ends with {0, nullptr}.
const WINPLAT_RESOURCE kResources[] = {
    {RT_MANIFEST, MAKEINTRESOURCEW(2), kManifest, sizeof kManifest - 1},
    {nullptr, nullptr, nullptr, 0}};
const WINPLAT_STRING kStrings[] = {{200, u"SETUP Wizard"}, {206, u"Gr\u00fc\u00df"}, {0, nullptr}};

class Registered : public ::testing::Test {
  protected:
    // Lives as long as the fixture, so the registration covers the whole test.
    winplat::control::ResourceScene scene{kModule, kResources, kStrings};
};

TEST_F(Registered, StringsInBothWidths) {
    struct Case {
        UINT id;
        int size;
        int length;
        std::string text;
    } cases[] = {
        {200, 64, 12, "SETUP Wizard"},
        {200, 6, 5, "SETUP"},
        {206, 64, 6, "Gr\xC3\xBC\xC3\x9F"},
        {201, 64, 0, ""},
    };
    // With size 6, five characters fit next to the terminator, giving "SETUP". The ANSI form
    // counts bytes: the two non-ASCII letters take two each, so 206 gives 6 here and 4 in the wide
    // form. The missing 201 returns 0 and still leaves an empty string in place of "junk".
    for (const auto& c : cases) {
        char buffer[64] = "junk";
        EXPECT_EQ(LoadStringA(kModule, c.id, buffer, c.size), c.length) << c.id;
        EXPECT_EQ(std::string(buffer), c.text) << c.id;
    }
    WCHAR wide[16];
    EXPECT_EQ(LoadStringW(kModule, 206, wide, 16), 4);
    EXPECT_EQ(std::u16string(wide), u"Grüß");
}

TEST_F(Registered, ARegistrationEnds) {
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x7200000);
    {
        // Registers only strings for `other`, with no resources, and only until this scope ends.
        winplat::control::ResourceScene more{other, nullptr, kStrings};
        EXPECT_NE(FindResourceW(kModule, MAKEINTRESOURCEW(2), RT_MANIFEST), nullptr);
        EXPECT_EQ(FindResourceW(other, MAKEINTRESOURCEW(2), RT_MANIFEST), nullptr);
        char buffer[8];
        // The text is longer than 8, so it is cut to 7 characters plus the terminator.
        EXPECT_EQ(LoadStringA(other, 200, buffer, 8), 7);
    }
    char buffer[8];
    // The scene is gone, so `other` has no strings any more.
    EXPECT_EQ(LoadStringA(other, 200, buffer, 8), 0);
}

TEST_F(Registered, AContextNamesItsModulesManifestAndIsReallyActivated) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = kModule;
    // ISOLATIONAWARE_MANIFEST_RESOURCE_ID is 2, which is the registered manifest. Its numeric name
    // is described as "#2".
    request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE);
    auto described = winplat::control::DescribeActivationContext(context);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->module, kModule);
    EXPECT_EQ(described->resourceName, u"#2");
    EXPECT_EQ(described->manifest, kManifest);

    HANDLE current = INVALID_HANDLE_VALUE;
    EXPECT_TRUE(GetCurrentActCtx(&current));
    // No context is active on this thread before the first activation.
    EXPECT_EQ(current, nullptr);
    ULONG_PTR outer = 0;
    ULONG_PTR inner = 0;
    ASSERT_TRUE(ActivateActCtx(context, &outer));
    // Activating null pushes a frame over the context, so the context is no longer current.
    ASSERT_TRUE(ActivateActCtx(nullptr, &inner));
    EXPECT_FALSE(DeactivateActCtx(0, outer));  // the inner one is still in force
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SXS_EARLY_DEACTIVATION));
    // Popping the inner frame makes the outer context current again. GetCurrentActCtx adds a
    // reference, which is released next.
    EXPECT_TRUE(DeactivateActCtx(0, inner));
    EXPECT_TRUE(GetCurrentActCtx(&current));
    EXPECT_EQ(current, context);
    ReleaseActCtx(current);
    ReleaseActCtx(context);  // still active: alive until deactivated
    EXPECT_TRUE(winplat::control::DescribeActivationContext(context));
    EXPECT_TRUE(DeactivateActCtx(0, outer));
    // The deactivation dropped the last reference, so the context no longer exists.
    EXPECT_FALSE(winplat::control::DescribeActivationContext(context));
    // An outer cookie that has been used is rejected a second time.
    EXPECT_FALSE(DeactivateActCtx(0, outer));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SXS_INVALID_DEACTIVATION));
    EXPECT_EQ(winplat::control::LiveActivationContexts(), 0u);
}

TEST_F(Registered, AContextWithoutItsManifestIsNotMade) {
    struct Case {
        DWORD flags;
        HMODULE module;
        LPCWSTR name;
        DWORD error;
    } cases[] = {
        {ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID, kModule, MAKEINTRESOURCEW(3),
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {ACTCTX_FLAG_HMODULE_VALID, kModule, nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},  // #1
        {0, nullptr, nullptr, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = c.flags;
        request.hModule = c.module;
        request.lpResourceName = c.name;
        // The third case names neither a module nor a file, so nothing can be found.
        EXPECT_EQ(CreateActCtxW(&request), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    ULONG_PTR cookie;
    // A handle that no CreateActCtxW returned cannot be activated.
    EXPECT_FALSE(ActivateActCtx(reinterpret_cast<HANDLE>(0x55), &cookie));
}

}  // namespace
