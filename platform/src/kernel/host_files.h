// What the kernel's file functions learn of a Windows path in one look: its host path and, when
// something is there, what the host says of it.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace winplat::kernel {

struct HostFile {
    std::string path;
    bool exists = false;
    struct stat status {};  // lstat's answer, when it exists
    // Every name was found as written, on a drive rather than below the current directory:
    // the Windows path maps to this host path for as long as the host path exists.
    bool lasting = false;
};

// The host file of a Windows path, at the host path MapPath gives; nothing when the path names
// no place in the sandbox.
std::optional<HostFile> FindHostFile(std::u16string_view windowsPath);

}  // namespace winplat::kernel
