#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/os_version.h>

#include "Diagnostics.h"

namespace common {

namespace {

using winplat::control::OsVersion;

constexpr BYTE kWorkstation = VER_NT_WORKSTATION;
constexpr BYTE kServer = VER_NT_SERVER;
constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;

OsVersion Version(DWORD major, DWORD minor, BYTE productType, DWORD platform = kNt,
                  WORD servicePack = 0) {
    return OsVersion{major, minor, 1000, platform, servicePack, 0, productType};
}

TEST(OsVersionCode, FollowsTheGenerationTableAtEachBoundary) {
    struct Case {
        const char* name;
        OsVersion version;
        LONG code;
    } cases[] = {
        {"Windows 11", Version(10, 0, kWorkstation), 211},
        {"Windows Server 2016", Version(10, 0, kServer), 210},
        {"domain controller", Version(10, 0, VER_NT_DOMAIN_CONTROLLER), 210},
        {"a later major version", Version(11, 0, kWorkstation), 211},
        {"Windows 8.1", Version(6, 3, kWorkstation), 209},
        {"Windows Server 2012 R2", Version(6, 3, kServer), 210},
        {"Windows 8", Version(6, 2, kWorkstation), 207},
        {"Windows Server 2012", Version(6, 2, kServer), 208},
        {"Windows 7 SP1", Version(6, 1, kWorkstation, kNt, 1), 205},
        {"Windows Server 2008 R2", Version(6, 1, kServer), 206},
        {"Windows Vista", Version(6, 0, kWorkstation), 203},
        {"Windows Server 2008", Version(6, 0, kServer), 204},
        {"Windows Server 2003", Version(5, 2, kServer), 202},
        {"Windows XP x64", Version(5, 2, kWorkstation), 201},
        {"Windows XP", Version(5, 1, kWorkstation), 201},
        {"Windows 2000", Version(5, 0, kWorkstation), 103},
        {"Windows NT 4", Version(4, 0, kWorkstation), 102},
        {"Windows 98", Version(4, 10, 0, VER_PLATFORM_WIN32_WINDOWS), 2},
        {"Win32s", Version(4, 0, 0, VER_PLATFORM_WIN32s), -1},
        {"Windows NT 3.51", Version(3, 51, kWorkstation), 101},
        {"older still", Version(2, 0, kWorkstation), -1},
    };
    for (const auto& c : cases) {
        winplat::control::OsVersionOverride os(c.version);
        EXPECT_EQ(GetOsVersionCode(), c.code) << c.name;
    }
}

TEST(OsVersionCode, DefaultsToWindows10Workstation) {
    EXPECT_EQ(GetOsVersionCode(), 211);
}

}  // namespace

}  // namespace common
