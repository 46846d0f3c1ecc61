// Files for tests: what the layer kept of the security attributes a file was created with.
#pragma once

#include <winplat/control/guard.h>

#include <windef.h>

#include <optional>
#include <string>
#include <string_view>

namespace winplat::control {

// The security descriptor text (as given to ConvertStringSecurityDescriptorToSecurityDescriptorW)
// of the security attributes with which CreateFileW or CreateDirectoryW created `windowsPath`
// in this process; nothing when it was created without them or not by this process.
std::optional<std::u16string> CreationSecurity(std::u16string_view windowsPath) WINPLAT_VISIBLE;

}  // namespace winplat::control
