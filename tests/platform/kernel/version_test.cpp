/*
 * Tests that the platform's version queries report whatever OsVersionOverride installs.
 * GetVersionExW fills the plain or the extended record according to its declared size.
 * VerifyVersionInfoW compares major, minor and service pack as one ordered key, and checks the
 * product type on its own. Overrides are scoped objects: when an inner one leaves scope, the outer
 * version is in force again, which the nested blocks rely on.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/os_version.h>

namespace {

using winplat::control::OsVersion;
using winplat::control::OsVersionOverride;

// Asks "major.minor with this service pack, under `condition`" of each field.
bool Verify(DWORD major, DWORD minor, WORD servicePack, BYTE condition) {
    OSVERSIONINFOEXW want = {};
    want.dwOSVersionInfoSize = sizeof want;
    want.dwMajorVersion = major;
    want.dwMinorVersion = minor;
    want.wServicePackMajor = servicePack;
    // The mask starts empty, and each VerSetConditionMask call adds the shared condition for one
    // field; the type mask passed below names the same three fields.
    DWORDLONG mask = 0;
    for (DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR})
        mask = VerSetConditionMask(mask, field, condition);
    return VerifyVersionInfoW(&want, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                              mask);
}

TEST(OsVersion, ReportsTheSetVersionInBothRecordSizes) {
    OsVersionOverride os(
        {6, 1, 7601, VER_PLATFORM_WIN32_NT, 1, 0, VER_NT_SERVER, 0x0110, u"Service Pack 1"});
    OSVERSIONINFOEXW ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    // The extended record goes through the plain pointer type, and its dwOSVersionInfoSize tells
    // GetVersionExW which layout to fill.
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 6u);
    EXPECT_EQ(ex.dwMinorVersion, 1u);
    EXPECT_EQ(ex.dwBuildNumber, 7601u);
    EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(std::u16string(ex.szCSDVersion), u"Service Pack 1");
    EXPECT_EQ(ex.wServicePackMajor, 1);
    // The suite mask comes back exactly as it was given to the override.
    EXPECT_EQ(ex.wSuiteMask, 0x0110);
    EXPECT_EQ(ex.wProductType, VER_NT_SERVER);

    OSVERSIONINFOW plain = {};
    plain.dwOSVersionInfoSize = sizeof plain;
    EXPECT_TRUE(GetVersionExW(&plain));
    EXPECT_EQ(plain.dwMajorVersion, 6u);
    // A size that matches neither record layout is refused, and the call sets
    // ERROR_INSUFFICIENT_BUFFER.
    plain.dwOSVersionInfoSize = 100;
    EXPECT_FALSE(GetVersionExW(&plain));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// With 6.3 SP2 set, the fields compare in order, so the first field that differs decides. 6.2 SP9
// is at least 6.3 SP2 false? No: 6.3 SP2 is at least 6.2 SP9 because minor 3 > 2 wins before the
// service pack is looked at, while 6.3 SP3 fails on the service pack alone.
TEST(OsVersion, MajorMinorAndServicePackCompareAsOneNumber) {
    OsVersionOverride os({6, 3, 9600, VER_PLATFORM_WIN32_NT, 2, 0, VER_NT_WORKSTATION});
    struct Case {
        DWORD major, minor;
        WORD servicePack;
        BYTE condition;
        bool holds;
    } cases[] = {
        {6, 3, 0, VER_GREATER_EQUAL, true},   {6, 3, 2, VER_GREATER_EQUAL, true},
        {6, 3, 3, VER_GREATER_EQUAL, false},  {6, 2, 9, VER_GREATER_EQUAL, true},
        {5, 9, 9, VER_GREATER_EQUAL, true},   {6, 4, 0, VER_GREATER_EQUAL, false},
        {10, 0, 0, VER_GREATER_EQUAL, false}, {6, 3, 2, VER_EQUAL, true},
        {6, 3, 1, VER_GREATER, true},         {6, 3, 2, VER_GREATER, false},
        {10, 0, 0, VER_LESS, true},           {6, 3, 2, VER_LESS_EQUAL, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Verify(c.major, c.minor, c.servicePack, c.condition), c.holds)
            << c.major << "." << c.minor << " sp" << c.servicePack << " cond " << int(c.condition);
    {
        OsVersionOverride ten(winplat::control::kWindows10Workstation);
        EXPECT_TRUE(Verify(6, 3, 0, VER_GREATER_EQUAL));  // 10.0 is at least 6.3
    }
    // The Windows 10 override has left scope, so 6.3 SP2 applies again. A failed comparison
    // reports ERROR_OLD_WIN_VERSION.
    EXPECT_FALSE(Verify(6, 4, 0, VER_GREATER_EQUAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OLD_WIN_VERSION));
}

TEST(OsVersion, ProductTypeAndBadRequests) {
    OSVERSIONINFOEXW want = {};
    want.dwOSVersionInfoSize = sizeof want;
    want.wProductType = VER_NT_WORKSTATION;
    DWORDLONG mask = VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL);
    // With no override in place, the product type reported is a workstation.
    EXPECT_TRUE(VerifyVersionInfoW(&want, VER_PRODUCT_TYPE, mask));
    {
        OsVersionOverride server({10, 0, 14393, VER_PLATFORM_WIN32_NT, 0, 0, VER_NT_SERVER});
        EXPECT_FALSE(VerifyVersionInfoW(&want, VER_PRODUCT_TYPE, mask));
    }
    EXPECT_FALSE(VerifyVersionInfoW(&want, VER_PRODUCT_TYPE, 0));  // no condition given
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
    // A zero type mask asks about no field and is refused the same way as a missing condition.
    EXPECT_FALSE(VerifyVersionInfoW(&want, 0, mask));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
    // A null record is refused; its error code is not checked.
    EXPECT_FALSE(VerifyVersionInfoW(nullptr, VER_PRODUCT_TYPE, mask));
}

}  // namespace
