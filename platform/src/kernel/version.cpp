// The OS version: reported by GetVersionExW and tested by VerifyVersionInfoW, which compares
// major version, minor version and service pack as one number, as Windows does (10.0 is at
// least 6.3), and the other fields one by one.
#include <windows.h>
#include <winplat/control/os_version.h>

#include <algorithm>
#include <mutex>

#include "state.h"

namespace {

// Guards `current`, which SetOsVersion replaces and CurrentOsVersion copies out, so each reader
// sees one whole version and never a half-written one.
std::mutex versionMutex;
winplat::control::OsVersion current = winplat::control::kWindows10Workstation;

// Position of the lowest set bit, for a single VER_* bit: 0x1 gives 0, 0x80 gives 7. A zero
// argument is undefined for __builtin_ctz, so callers pass only nonzero bits.
int BitIndex(DWORD bit) {
    return __builtin_ctz(bit);
}

// Each type bit owns a 3-bit condition field starting at three times its bit index: bit 0x4 has
// index 2, so its condition sits in bits 6 to 8 of the mask. A field of 0 means no condition was
// set.
BYTE ConditionOf(DWORDLONG mask, DWORD bit) {
    return static_cast<BYTE>((mask >> (3 * BitIndex(bit))) & 7);
}

// VER_AND needs every wanted bit to be present and VER_OR needs at least one. Any other code,
// including 0, makes the test fail.
bool Holds(DWORD actual, DWORD wanted, BYTE condition) {
    switch (condition) {
        case VER_EQUAL:
            return actual == wanted;
        case VER_GREATER:
            return actual > wanted;
        case VER_GREATER_EQUAL:
            return actual >= wanted;
        case VER_LESS:
            return actual < wanted;
        case VER_LESS_EQUAL:
            return actual <= wanted;
        case VER_AND:
            return (actual & wanted) == wanted;
        case VER_OR:
            return (actual & wanted) != 0;
        default:
            return false;
    }
}

}  // namespace

WINPLAT_API ULONGLONG WINAPI VerSetConditionMask(ULONGLONG ConditionMask, DWORD TypeMask,
                                                 BYTE Condition) {
    // Every set bit of TypeMask up to VER_PRODUCT_TYPE gets its field cleared and then set to the
    // low three bits of Condition. Several bits can share one condition in a single call, and
    // later calls overwrite earlier ones.
    for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1) {
        if (!(TypeMask & bit)) continue;
        int shift = 3 * BitIndex(bit);
        ConditionMask =
            (ConditionMask & ~(7ull << shift)) | (static_cast<ULONGLONG>(Condition & 7) << shift);
    }
    return ConditionMask;
}

WINPLAT_API BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
    if (!lpVersionInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD size = lpVersionInformation->dwOSVersionInfoSize;
    // Only the two known structure sizes are accepted. The size also decides whether the extended
    // fields below may be written.
    if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto v = winplat::kernel::CurrentOsVersion();
    lpVersionInformation->dwMajorVersion = v.major;
    lpVersionInformation->dwMinorVersion = v.minor;
    lpVersionInformation->dwBuildNumber = v.build;
    lpVersionInformation->dwPlatformId = v.platformId;
    // The whole szCSDVersion array is zeroed first, and at most 127 characters are copied into it.
    // This always leaves a terminator in the last of its 128 slots and no leftover caller data.
    auto name = v.servicePackName.substr(0, 127);
    std::fill(std::begin(lpVersionInformation->szCSDVersion),
              std::end(lpVersionInformation->szCSDVersion), u'\0');
    name.copy(lpVersionInformation->szCSDVersion, name.size());
    if (size == sizeof(OSVERSIONINFOEXW)) {
        auto* ex = reinterpret_cast<LPOSVERSIONINFOEXW>(lpVersionInformation);
        ex->wServicePackMajor = v.servicePackMajor;
        ex->wServicePackMinor = v.servicePackMinor;
        ex->wSuiteMask = v.suiteMask;
        ex->wProductType = v.productType;
        ex->wReserved = 0;
    }
    return TRUE;
}

WINPLAT_API BOOL WINAPI VerifyVersionInfoW(LPOSVERSIONINFOEXW lpVersionInformation,
                                           DWORD dwTypeMask, DWORDLONG dwlConditionMask) {
    const DWORD known = VER_MINORVERSION | VER_MAJORVERSION | VER_BUILDNUMBER | VER_PLATFORMID |
                        VER_SERVICEPACKMINOR | VER_SERVICEPACKMAJOR | VER_SUITENAME |
                        VER_PRODUCT_TYPE;
    // The mask must name at least one field, name no unknown field, and give every named field a
    // nonzero condition. Otherwise the call fails with ERROR_BAD_ARGUMENTS.
    bool conditionsGiven = dwTypeMask != 0;
    for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1)
        if ((dwTypeMask & bit) && ConditionOf(dwlConditionMask, bit) == 0) conditionsGiven = false;
    if (!lpVersionInformation || (dwTypeMask & ~known) || !conditionsGiven) {
        SetLastError(ERROR_BAD_ARGUMENTS);
        return FALSE;
    }
    const OSVERSIONINFOEXW& want = *lpVersionInformation;
    auto v = winplat::kernel::CurrentOsVersion();

    // Major, minor, service pack major and minor: the first field that differs decides, under
    // its own condition; when all are equal, the last one's condition decides.
    struct Ranked {
        DWORD bit, actual, wanted;
    } ranked[] = {{VER_MAJORVERSION, v.major, want.dwMajorVersion},
                  {VER_MINORVERSION, v.minor, want.dwMinorVersion},
                  {VER_SERVICEPACKMAJOR, v.servicePackMajor, want.wServicePackMajor},
                  {VER_SERVICEPACKMINOR, v.servicePackMinor, want.wServicePackMinor}};
    // Example: the system is 10.0 and the caller wants 6.3, with VER_GREATER_EQUAL on both fields.
    // Major 10 differs from 6 and 10 >= 6 holds, so the loop stops and minor 0 against 3 is never
    // compared. Fields missing from the type mask are skipped. If no ranked field is named, ok
    // stays true.
    bool ok = true;
    const Ranked* last = nullptr;
    for (const Ranked& r : ranked) {
        if (!(dwTypeMask & r.bit)) continue;
        last = &r;
        if (r.actual != r.wanted) {
            ok = Holds(r.actual, r.wanted, ConditionOf(dwlConditionMask, r.bit));
            last = nullptr;
            break;
        }
    }
    // `last` survives only when every named ranked field was equal. For 10.0 against 10.0 with
    // VER_GREATER on both, the minor field's VER_GREATER decides, and it fails.
    if (last) ok = Holds(last->actual, last->wanted, ConditionOf(dwlConditionMask, last->bit));

    struct Single {
        DWORD bit, actual, wanted;
    } singles[] = {{VER_BUILDNUMBER, v.build, want.dwBuildNumber},
                   {VER_PLATFORMID, v.platformId, want.dwPlatformId},
                   {VER_SUITENAME, v.suiteMask, want.wSuiteMask},
                   {VER_PRODUCT_TYPE, v.productType, want.wProductType}};
    // Each named single field must hold on its own, and a failure here cannot be undone by the
    // ranked result.
    for (const Single& s : singles)
        if (dwTypeMask & s.bit)
            ok = ok && Holds(s.actual, s.wanted, ConditionOf(dwlConditionMask, s.bit));
    if (!ok) {
        // Any failed condition reports ERROR_OLD_WIN_VERSION, whichever direction that condition
        // tested.
        SetLastError(ERROR_OLD_WIN_VERSION);
        return FALSE;
    }
    return TRUE;
}

namespace winplat::kernel {

void SetOsVersion(const control::OsVersion& version) {
    std::lock_guard lock(versionMutex);
    current = version;
}

// Returns a copy taken under the lock, so a later SetOsVersion does not change a result already
// handed out.
control::OsVersion CurrentOsVersion() {
    std::lock_guard lock(versionMutex);
    return current;
}

}  // namespace winplat::kernel
