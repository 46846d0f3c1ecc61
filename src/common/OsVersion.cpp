// The drivers' own OS generation code: newest Windows first through VerifyVersionInfoW, then,
// for systems older than all of them, the version that GetVersionExW reports.
#include "OsVersion.h"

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

// Only the product type is compared, so domain controllers and servers both come out false.
bool IsWorkstation() {
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.wProductType = VER_NT_WORKSTATION;
    DWORDLONG mask = VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_PRODUCT_TYPE, mask) != FALSE;
}

// Rows run newest first, and the first row the system meets decides, with the product type picking
// the column. On a 6.1 workstation, rows 10.0, 6.3 and 6.2 fail and 6.1 returns kOsWindows7. A
// system below 5.1 meets no row and gets kOsUnknown, which hands it on to FromReportedVersion.
LONG MatchOsVersion() {
    struct Row {
        DWORD major, minor;
        LONG workstation, other;
    };
    static constexpr Row rows[] = {{10, 0, kOsWindows10, kOsWindowsServer2012R2},
                                   {6, 3, kOsWindows81, kOsWindowsServer2012R2},
                                   {6, 2, kOsWindows8, kOsWindowsServer2012},
                                   {6, 1, kOsWindows7, kOsWindowsServer2008R2},
                                   {6, 0, kOsWindowsVista, kOsWindowsServer2008},
                                   {5, 1, kOsWindowsXpWorkstation, kOsWindowsServer2003}};
    bool workstation = IsWorkstation();
    for (const Row& row : rows)
        if (IsAtLeast(row.major, row.minor)) return workstation ? row.workstation : row.other;
    return kOsUnknown;
}

// Product type 1 (workstation) or 2 and 3 (domain controller, server).
LONG ByProductType(BYTE productType, LONG workstation, LONG server) {
    if (productType == VER_NT_WORKSTATION) return workstation;
    if (productType == VER_NT_DOMAIN_CONTROLLER || productType == VER_NT_SERVER) return server;
    return kOsUnknown;
}

LONG FromReportedVersion() {
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    // The EX structure is passed with its full size, so the call also fills wProductType, which
    // the 5.2 and 6.x cases read. A failed call gives kOsUnknown.
    if (!GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info))) return kOsUnknown;
    switch (info.dwMajorVersion) {
        case 3:
            return kOsWindowsNt3;
        case 4:
            // Major 4 is split by platform: NT gives kOsWindowsNt4, the 9x family gives
            // kOsWindows9x, and any other platform gives kOsUnknown.
            return info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? kOsWindowsNt4
                   : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? kOsWindows9x
                                                                     : kOsUnknown;
        case 5:
            if (info.dwMinorVersion == 0) return kOsWindows2000;
            if (info.dwMinorVersion == 1) return kOsWindowsXp;
            if (info.dwMinorVersion == 2)
                return ByProductType(info.wProductType, kOsWindowsXpWorkstation,
                                     kOsWindowsServer2003);
            return kOsUnknown;
        // For example, 6.1 on a server yields kOsWindowsServer2008 + 2 and on a workstation
        // kOsWindowsVista + 2. A product type other than 1, 2 or 3 yields kOsUnknown.
        case 6:
            // Each minor version is one workstation and one server generation further.
            if (info.dwMinorVersion <= 2)
                return ByProductType(
                    info.wProductType, kOsWindowsVista + 2 * static_cast<LONG>(info.dwMinorVersion),
                    kOsWindowsServer2008 + 2 * static_cast<LONG>(info.dwMinorVersion));
            return kOsUnknown;
        default:
            return kOsUnknown;
    }
}

}  // namespace

// Nothing is cached: every call runs the version checks again. The fallback applies only when no
// table row matched, as on systems below 5.1.
LONG GetOsVersionCode() {
    LONG code = MatchOsVersion();
    return code != kOsUnknown ? code : FromReportedVersion();
}

}  // namespace common
