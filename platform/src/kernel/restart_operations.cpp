// The list of file operations pending at restart. Each record is "flags\0source\0target\0" in
// UTF-8 (Windows names hold no NUL), appended with one write so that records of two processes
// do not interleave.
#include "restart_operations.h"

#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace fs = std::filesystem;

namespace winplat::kernel {
namespace {

// Serialises this process's own reads and writes of the list. Records from other processes rely on
// the single appended write instead.
std::mutex listMutex;

std::string ListFile() {
    return SandboxRoot() + "/Windows/pending-at-restart";
}

}  // namespace

bool RecordRestartOperation(const RestartOperation& operation) {
    std::string record = operation.replaceExisting ? "1" : "0";
    // For example, replacing C:\b with C:\a gives "1\0C:\a\0C:\b\0". A delete, which has an empty
    // target, gives "0\0C:\a\0\0".
    record += '\0' + ToUtf8(operation.source) + '\0' + ToUtf8(operation.target) + '\0';
    std::lock_guard lock(listMutex);
    int fd = open(ListFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure.
    bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    close(fd);
    return written;
}

std::vector<RestartOperation> RestartOperations() {
    std::string content;
    {
        std::lock_guard lock(listMutex);
        std::ifstream in(ListFile(), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> fields;
    size_t start = 0;
    // Splits the content at each NUL. Any bytes after the last NUL form no field and are ignored.
    for (size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(content.substr(start, end - start));
    std::vector<RestartOperation> operations;
    for (size_t i = 0; i + 2 < fields.size(); i += 3) {
        // Reading stops at the first record whose flags are not "0" or "1", or whose source is
        // empty.
        if ((fields[i] != "0" && fields[i] != "1") || fields[i + 1].empty()) break;
        operations.push_back({FromUtf8(fields[i + 1]), FromUtf8(fields[i + 2]), fields[i] == "1"});
    }
    return operations;
}

void ForgetRestartOperations() {
    std::lock_guard lock(listMutex);
    std::error_code ec;
    fs::remove(ListFile(), ec);
}

void ApplyRestartOperation(const RestartOperation& operation) {
    auto source = MapPath(operation.source);
    std::error_code ec;
    // symlink_status lets a link whose target is missing still count as an existing source.
    if (!source || !fs::exists(fs::symlink_status(*source, ec))) return;
    if (operation.target.empty()) {
        fs::remove(*source, ec);  // a file, or a folder once it is empty
        return;
    }
    auto target = MapPath(operation.target);
    if (!target) return;
    if (fs::exists(fs::symlink_status(*target, ec))) {
        // A folder target is never replaced, even with replaceExisting.
        if (!operation.replaceExisting || fs::is_directory(*target, ec)) return;
    }
    // A failed rename is ignored through ec, leaving both files as they were.
    fs::rename(*source, *target, ec);
}

}  // namespace winplat::kernel
