// The security attributes that files and folders were created with (kept, not enforced).
#pragma once

#include <winbase.h>

#include <optional>
#include <string>

namespace winplat::kernel {

// Keeps the descriptor text of `attributes` for `hostPath`, or forgets the path when the
// attributes carry none of the layer's descriptors.
void KeepCreationSecurity(const std::string& hostPath, const SECURITY_ATTRIBUTES* attributes);
void ForgetCreationSecurity(const std::string& hostPath);
// The descriptor text kept for `hostPath`, if any.
std::optional<std::u16string> CreationSecurity(const std::string& hostPath);

}  // namespace winplat::kernel
