// Windows error codes for the host's errno values.
#pragma once

#include <windef.h>

#include <string>

namespace winplat::kernel {

// The error for a failed call on `hostPath`; a missing name is "file not found" when its
// folder exists and "path not found" when it does not.
DWORD ErrorFromErrno(int error, const std::string& hostPath);

}  // namespace winplat::kernel
