// The sandbox of a test or of the print host: the host folder that C:\ maps to, and the built
// modules installed into it.
#pragma once

#include <winplat/control/guard.h>

#include <windef.h>

#include <string>
#include <string_view>

namespace winplat::control {

// A fresh, empty C:\ for the lifetime of the object; the previous root comes back afterwards.
class WINPLAT_VISIBLE Sandbox {
  public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Root() const { return root_; }
    // The host path of a Windows path inside this sandbox.
    std::string HostPath(std::u16string_view windowsPath) const;

  private:
    std::string root_;
};

// Makes C:\ map to `root` for the rest of the process (the print host's choice).
void UseSandboxRoot(const std::string& root) WINPLAT_VISIBLE;

// The printer driver directory, where the drivers and their libraries are installed.
inline constexpr char16_t kDriverDirectory[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// Copies a built module (a host path) into a Windows folder of the sandbox, as an installer
// would: written beside the installed file and renamed over it, so that a process that has the
// old one loaded keeps it. Returns the module's Windows path there; throws std::runtime_error
// when it cannot be copied.
std::u16string InstallModule(const std::string& hostFile,
                             std::u16string_view windowsFolder = kDriverDirectory) WINPLAT_VISIBLE;

}  // namespace winplat::control
