// The path sandbox: Windows paths mapped onto the host.
//   C:\...  a folder chosen by the WINPLAT_ROOT setting (the environment variable, or a test's
//           choice through the control interface); "C:" holds Windows\System32, the printer driver
//           directory Windows\System32\spool\drivers\x64\3 and the temp folder Temp.
//   Z:\...  the host's root.
// '\' and '/' both separate; names match without regard to case; ".." never leaves a drive.
// A relative path is taken relative to the host's current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <windef.h>

namespace winplat {

// The host path for a Windows path, or nothing when the path names no place in the sandbox
// (another drive, a UNC path, an empty path).
std::optional<std::string> MapPath(std::u16string_view windowsPath) WINPLAT_VISIBLE;
std::optional<std::string> MapPath(std::string_view windowsPath) WINPLAT_VISIBLE;

// The Windows path of a host path: inside the sandbox as C:\..., elsewhere as Z:\....
std::u16string ToWindowsPath(std::string_view hostPath) WINPLAT_VISIBLE;

// The host folder that C:\ maps to; created with the system folders on first use.
std::string SandboxRoot() WINPLAT_VISIBLE;

}  // namespace winplat
