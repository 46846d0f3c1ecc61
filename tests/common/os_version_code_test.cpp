/*
 * Checks GetOsVersionCode, which maps the reported major and minor version, platform and product
 * type to one of the kOs codes. Each case installs an OsVersionOverride for the duration of one
 * loop pass, so the code sees that version. Version fixes the build at 1000, since cases differ
 * only in the other fields.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/os_version.h>

#include "OsVersion.h"

namespace common {

namespace {

using winplat::control::OsVersion;

constexpr BYTE kWorkstation = VER_NT_WORKSTATION;
constexpr BYTE kServer = VER_NT_SERVER;
constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;

OsVersion Version(DWORD major, DWORD minor, BYTE productType, DWORD platform = kNt,
                  WORD servicePack = 0) {
    // The fields after the service pack are 0 and then the product type.
    return OsVersion{major, minor, 1000, platform, servicePack, 0, productType};
}

TEST(OsVersionCode, FollowsTheGenerationTableAtEachBoundary) {
    // Version 10.0 servers map to the same code as 6.3 servers, and a domain controller counts as
    // a server. A 5.2 workstation maps to the XP code. The Win32s platform gives kOsUnknown even
    // at 4.0, and major versions below 3 are unknown.
    struct Case {
        const char* name;
        OsVersion version;
        LONG code;
    } cases[] = {
        {"Windows 11", Version(10, 0, kWorkstation), kOsWindows10},
        {"Windows Server 2016", Version(10, 0, kServer), kOsWindowsServer2012R2},
        {"domain controller", Version(10, 0, VER_NT_DOMAIN_CONTROLLER), kOsWindowsServer2012R2},
        {"a later major version", Version(11, 0, kWorkstation), kOsWindows10},
        {"Windows 8.1", Version(6, 3, kWorkstation), kOsWindows81},
        {"Windows Server 2012 R2", Version(6, 3, kServer), kOsWindowsServer2012R2},
        {"Windows 8", Version(6, 2, kWorkstation), kOsWindows8},
        {"Windows Server 2012", Version(6, 2, kServer), kOsWindowsServer2012},
        {"Windows 7 SP1", Version(6, 1, kWorkstation, kNt, 1), kOsWindows7},
        {"Windows Server 2008 R2", Version(6, 1, kServer), kOsWindowsServer2008R2},
        {"Windows Vista", Version(6, 0, kWorkstation), kOsWindowsVista},
        {"Windows Server 2008", Version(6, 0, kServer), kOsWindowsServer2008},
        {"Windows Server 2003", Version(5, 2, kServer), kOsWindowsServer2003},
        {"Windows XP x64", Version(5, 2, kWorkstation), kOsWindowsXpWorkstation},
        {"Windows XP", Version(5, 1, kWorkstation), kOsWindowsXpWorkstation},
        {"Windows 2000", Version(5, 0, kWorkstation), kOsWindows2000},
        {"Windows NT 4", Version(4, 0, kWorkstation), kOsWindowsNt4},
        {"Windows 98", Version(4, 10, 0, VER_PLATFORM_WIN32_WINDOWS), kOsWindows9x},
        {"Win32s", Version(4, 0, 0, VER_PLATFORM_WIN32s), kOsUnknown},
        {"Windows NT 3.51", Version(3, 51, kWorkstation), kOsWindowsNt3},
        {"older still", Version(2, 0, kWorkstation), kOsUnknown},
    };
    // The override is scoped to the loop body, so each case sees only its own version.
    for (const auto& c : cases) {
        winplat::control::OsVersionOverride os(c.version);
        EXPECT_EQ(GetOsVersionCode(), c.code) << c.name;
    }
}

// Without an override, the reported system is a Windows 10 workstation.
TEST(OsVersionCode, DefaultsToWindows10Workstation) {
    EXPECT_EQ(GetOsVersionCode(), kOsWindows10);
}

}  // namespace

}  // namespace common
