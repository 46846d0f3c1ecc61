/*
 * ResolveOutput sorts a name into Replace, Direct or StandardOutput after checking it can be
 * written. An OutputFile built from that target picks a temporary name, beside the target for
 * Replace and in the temporary folder otherwise, and registers it in a fixed slot table. The
 * handler that RemoveOutputFilesOnSignals installs unlinks every registered name. The caller
 * writes TemporaryPath, then calls Commit, which renames or copies it into place. The destructor
 * removes the temporary unless a Replace commit renamed it, and frees its slot.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace printhost {
namespace {

namespace fs = std::filesystem;

// What the signal handler may touch: fixed buffers, each one published by an atomic flag.
constexpr size_t kSlots = 8;
constexpr size_t kPathSize = 4096;
struct Slot {
    std::atomic<bool> used{false};
    char path[kPathSize];
};
// A path of kPathSize bytes or more, or a ninth live file, gets no slot (-1) and is not removed on
// a signal.
std::array<Slot, kSlots> slots;

int TakeSlot(const std::string& path) {
    if (path.size() >= kPathSize) return -1;
    for (size_t i = 0; i < kSlots; ++i)
        if (!slots[i].used.load()) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            // The flag is set only after the path is copied, so the handler never reads a
            // half-written path.
            slots[i].used.store(true);
            return static_cast<int>(i);
        }
    return -1;
}

void RemoveAndRaise(int signal) {
    for (Slot& slot : slots)
        if (slot.used.load()) unlink(slot.path);
    // Restoring the default action before re-raising ends the process with the signal's own status
    // once the temporaries are gone.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

[[noreturn]] void Fail(const std::string& name, int error) {
    throw std::runtime_error(name + ": " + std::strerror(error));
}

[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
    throw std::runtime_error(name + ": " + reason);
}

// Follows the chain of symbolic links from `path` to a name that is no link; the links may be
// dangling (the last name then does not exist yet).
fs::path FollowLinks(const std::string& name) {
    fs::path path = fs::absolute(name);
    // After 40 links the chain is taken as a loop and fails with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat s {};
        if (lstat(path.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) Fail(name, ec.value());
        // A relative target is relative to the link's folder: the link /out/card.png to
        // ../png/card.png gives /out/../png/card.png.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    Fail(name, ELOOP);
}

// A file renamed over `path` needs a folder the user may write and, where the file exists, the
// right to write it.
void CheckReplaceable(const std::string& name, const fs::path& path, bool exists) {
    const fs::path folder = path.parent_path();
    struct stat s {};
    if (stat(folder.c_str(), &s) != 0) Fail(name, errno);
    if (!S_ISDIR(s.st_mode)) Fail(name, ENOTDIR);
    // Creating and renaming an entry needs both write and search rights on the folder.
    if (access(folder.c_str(), W_OK | X_OK) != 0) Fail(name, errno);
    if (exists && access(path.c_str(), W_OK) != 0) Fail(name, errno);
}

// The temporary file of an output written directly: in the temporary folder, since nothing is
// renamed.
std::string DirectTemporary() {
    // The process id keeps processes apart, and the counter keeps this process's direct outputs
    // apart: "printhost-PID-0.tmp", "printhost-PID-1.tmp".
    static std::atomic<unsigned> count{0};
    return (fs::temp_directory_path() /
            ("printhost-" + std::to_string(getpid()) + "-" + std::to_string(count++) + ".tmp"))
        .string();
}

// Copies the file `from` into the open descriptor `to`; the error number, or 0.
int CopyInto(const std::string& from, int to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    char buffer[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) error = errno;
            if (put > 0) done += put;
        }
        if (error) break;
    }
    close(in);
    return error;
}

}  // namespace

OutputTarget ResolveOutput(const std::string& name) {
    if (name == "-") return {OutputTarget::Kind::StandardOutput, name, name};
    struct stat s {};
    if (stat(name.c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) Fail(name, EISDIR);
        // A device or FIFO is written, never renamed over, so only the right to write it is
        // checked.
        if (S_ISCHR(s.st_mode) || S_ISFIFO(s.st_mode)) {
            if (access(name.c_str(), W_OK) != 0) Fail(name, errno);
            return {OutputTarget::Kind::Direct, name, name};
        }
        if (!S_ISREG(s.st_mode))
            Fail(name, "not a file, a character device or a FIFO, and not written");
        std::error_code ec;
        // canonical resolves links, so a link's target is renamed over rather than the link
        // itself.
        const fs::path path = fs::canonical(name, ec);
        if (ec) Fail(name, ec.value());
        CheckReplaceable(name, path, true);
        return {OutputTarget::Kind::Replace, name, path.string()};
    }
    if (errno != ENOENT) Fail(name, errno);
    // Not there yet, or a link to a name not there yet.
    const fs::path path = FollowLinks(name);
    CheckReplaceable(name, path, false);
    return {OutputTarget::Kind::Replace, name, path.string()};
}

std::string FileIdentity(const std::string& path) {
    struct stat s {};
    if (stat(path.c_str(), &s) == 0)
        return std::to_string(s.st_dev) + ":" + std::to_string(s.st_ino);
    std::error_code ec;
    return fs::weakly_canonical(FollowLinks(path), ec).string();
}

OutputFile::OutputFile(OutputTarget target)
    : target_(std::move(target)),
      temporary_(target_.kind == OutputTarget::Kind::Replace
                     ? target_.path + ".tmp-" + std::to_string(getpid())
                     : DirectTemporary()) {
    slot_ = TakeSlot(temporary_);
}

OutputFile::~OutputFile() {
    // After a committed Replace the temporary name was renamed away; Direct and StandardOutput
    // temporaries are always removed, since they were only copied.
    if (!committed_ || target_.kind != OutputTarget::Kind::Replace) std::remove(temporary_.c_str());
    if (slot_ >= 0) slots[slot_].used.store(false);
}

void OutputFile::Commit() {
    switch (target_.kind) {
        case OutputTarget::Kind::Replace:
            if (std::rename(temporary_.c_str(), target_.path.c_str()) != 0)
                Fail(target_.name, errno);
            break;
        case OutputTarget::Kind::Direct: {
            // Without O_CREAT or O_TRUNC this opens only the existing device or FIFO.
            const int to = open(target_.path.c_str(), O_WRONLY | O_CLOEXEC);
            if (to < 0) Fail(target_.name, errno);
            int error = CopyInto(temporary_, to);
            if (close(to) != 0 && error == 0) error = errno;
            if (error) Fail(target_.name, error);
            break;
        }
        case OutputTarget::Kind::StandardOutput:
            if (const int error = CopyInto(temporary_, STDOUT_FILENO))
                Fail("standard output", error);
            break;
    }
    // Any failure throws before this point, leaving committed_ false, so the destructor removes
    // the temporary.
    committed_ = true;
}

void RemoveOutputFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemoveAndRaise);
}

std::string NumberedPath(const std::string& path, size_t n) {
    // For "/tmp/card.png", n = 1 gives "/tmp/card-2.png" and n = 2 gives "/tmp/card-3.png"; for
    // "card", the empty extension gives "card-2".
    if (n == 0) return path;
    const fs::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(n + 1) + p.extension().string()))
        .string();
}

}  // namespace printhost
