#include "store_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <winplat/paths.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "kernel/one_line.h"

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {
std::recursive_mutex storeMutex;
int storeHolds = 0;  // holds of the thread that has storeMutex
int lockFile = -1;   // its descriptor of the lock file while it holds the lock
std::atomic<unsigned> temporaryCounter{0};
}  // namespace

// The store's folder is looked for once a sandbox root, since every job asks for it several
// times; it is made again whenever it is missing.
std::string StoreRoot() {
    static std::mutex mappedMutex;
    static std::string mappedFor, mapped;  // the sandbox root and its store folder
    const std::string sandbox = SandboxRoot();
    std::string root;
    {
        std::lock_guard lock(mappedMutex);
        if (sandbox != mappedFor) {
            mapped = MapPath(u"C:\\Windows\\System32\\spool\\PRINTERS").value_or("");
            mappedFor = sandbox;
        }
        root = mapped;
    }
    std::error_code ec;
    fs::create_directories(root, ec);
    return root;
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace {

// A temporary file beside `path` with `bytes`, or nothing when it cannot be written.
std::optional<std::string> WriteTemporary(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".tmp" + std::to_string(getpid()) + "." +
                            std::to_string(temporaryCounter.fetch_add(1));
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        out.close();
        std::remove(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool RenameOrRemove(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

bool WriteAtomically(const std::string& path, std::string_view bytes) {
    auto temporary = WriteTemporary(path, bytes);
    return temporary && RenameOrRemove(*temporary, path);
}

bool OverwriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // No truncation to zero before the write: the file system would write the file out at once.
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), 0);
    // A write cut short by the disk sets no errno: the next write would tell.
    int error = n < 0 ? errno : static_cast<size_t>(n) < bytes.size() ? ENOSPC : 0;
    if (!error && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    errno = error;
    return error == 0;
}

Fields ParseFields(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        fields.emplace_back(std::string(line.substr(0, equals)),
                            kernel::UnescapeLine(line.substr(equals + 1)));
    }
    return fields;
}

std::string FormatFields(const Fields& fields) {
    std::string text;
    for (const auto& [key, value] : fields) text += key + "=" + kernel::EscapeLine(value) + "\n";
    return text;
}

std::string FieldValue(const Fields& fields, std::string_view key) {
    for (const auto& [k, value] : fields)
        if (k == key) return value;
    return {};
}

// Only the outermost hold of the thread that has the mutex takes the lock file: a second
// descriptor's lock would wait for the first.
StoreLock::StoreLock() {
    storeMutex.lock();
    if (storeHolds++ > 0) return;
    lockFile = open((StoreRoot() + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFile >= 0) flock(lockFile, LOCK_EX);
}

StoreLock::~StoreLock() {
    if (--storeHolds == 0 && lockFile >= 0) {
        flock(lockFile, LOCK_UN);
        close(lockFile);
        lockFile = -1;
    }
    storeMutex.unlock();
}

}  // namespace winplat::spooler
