// The drivers' own OS generation code: newest Windows first through VerifyVersionInfoW, then,
// for systems older than all of them, the version that GetVersionExW reports.
#include <windows.h>

#include "Diagnostics.h"

namespace common {

namespace {

bool IsAtLeast(DWORD major, DWORD minor) {
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    wanted.wServicePackMajor = 0;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                              mask) != FALSE;
}

bool IsWorkstation() {
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.wProductType = VER_NT_WORKSTATION;
    DWORDLONG mask = VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_PRODUCT_TYPE, mask) != FALSE;
}

LONG MatchOsVersion() {
    struct Row {
        DWORD major, minor;
        LONG workstation, other;
    };
    static constexpr Row rows[] = {{10, 0, 211, 210}, {6, 3, 209, 210}, {6, 2, 207, 208},
                                   {6, 1, 205, 206},  {6, 0, 203, 204}, {5, 1, 201, 202}};
    bool workstation = IsWorkstation();
    for (const Row& row : rows)
        if (IsAtLeast(row.major, row.minor)) return workstation ? row.workstation : row.other;
    return -1;
}

// Product type 1 (workstation) or 2 and 3 (domain controller, server).
LONG ByProductType(BYTE productType, LONG workstation, LONG server) {
    if (productType == VER_NT_WORKSTATION) return workstation;
    if (productType == VER_NT_DOMAIN_CONTROLLER || productType == VER_NT_SERVER) return server;
    return -1;
}

LONG FromReportedVersion() {
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info))) return -1;
    switch (info.dwMajorVersion) {
        case 3:
            return 101;
        case 4:
            return info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? 102
                   : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? 2
                                                                     : -1;
        case 5:
            if (info.dwMinorVersion == 0) return 103;
            if (info.dwMinorVersion == 1) return 104;
            if (info.dwMinorVersion == 2) return ByProductType(info.wProductType, 201, 202);
            return -1;
        case 6:
            if (info.dwMinorVersion <= 2)
                return ByProductType(info.wProductType,
                                     203 + 2 * static_cast<LONG>(info.dwMinorVersion),
                                     204 + 2 * static_cast<LONG>(info.dwMinorVersion));
            return -1;
        default:
            return -1;
    }
}

}  // namespace

LONG GetOsVersionCode() {
    LONG code = MatchOsVersion();
    return code != -1 ? code : FromReportedVersion();
}

}  // namespace common
