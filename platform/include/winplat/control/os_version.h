// The OS version that GetVersionExW and VerifyVersionInfoW report, set by tests.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <string>

namespace winplat::control {

struct OsVersion {
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platformId;
    WORD servicePackMajor;
    WORD servicePackMinor;
    BYTE productType;  // VER_NT_WORKSTATION, VER_NT_DOMAIN_CONTROLLER or VER_NT_SERVER
    WORD suiteMask = 0;
    std::u16string servicePackName = u"";  // szCSDVersion, such as "Service Pack 1"
};

// What the layer reports unless a test says otherwise.
inline const OsVersion kWindows10Workstation{
    10, 0, 19045, VER_PLATFORM_WIN32_NT, 0, 0, VER_NT_WORKSTATION};

void SetOsVersion(const OsVersion& version) WINPLAT_VISIBLE;
OsVersion CurrentOsVersion() WINPLAT_VISIBLE;

// SetOsVersion for the lifetime of the object; the version before it comes back afterwards.
class OsVersionOverride {
  public:
    explicit OsVersionOverride(const OsVersion& version) : previous_(CurrentOsVersion()) {
        SetOsVersion(version);
    }
    ~OsVersionOverride() { SetOsVersion(previous_); }
    OsVersionOverride(const OsVersionOverride&) = delete;
    OsVersionOverride& operator=(const OsVersionOverride&) = delete;

  private:
    OsVersion previous_;
};

}  // namespace winplat::control
