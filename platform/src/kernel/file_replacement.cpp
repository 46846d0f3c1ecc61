/*
 * Copies a host file next to its target under a fresh hidden name, then moves it into place in one
 * step. Source bytes and permission bits go into a file created exclusively under a name built
 * from the process id and a per-process counter. rename then replaces the target, or link places
 * it only if the target does not exist. Failures come back as errno values, with the temporary
 * file removed.
 */
#include "file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace winplat::kernel {
namespace {

std::atomic<unsigned> newFileCounter{0};

// A name beside `target` that no other process or thread writes.
std::string NewFileName(const std::string& target) {
    // In process 42, the first call for "/a/b/x.dll" gives "/a/b/.x.dll.42.0.new"; a target
    // without a slash gets a name in the working directory.
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(getpid()) + "." +
           std::to_string(newFileCounter.fetch_add(1)) + ".new";
}

// Copies every byte from one descriptor to the other; 0 or the errno.
int CopyBytes(int from, int to) {
    // The 64 KiB buffer lives on the stack, and each read fills at most that much.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        // A read cut short by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        // write may take only part of a chunk, so the loop continues from `done` until all n bytes
        // are written.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            done += w;
        }
    }
}

}  // namespace

int CopyIntoPlace(const std::string& source, const std::string& target, bool failIfExists) {
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return errno;
    struct stat st;
    if (fstat(from, &st) != 0) {
        const int error = errno;
        close(from);
        return error;
    }
    const std::string fresh = NewFileName(target);
    // O_EXCL refuses a leftover file of the same name instead of writing into it. The mode keeps
    // the source's permission and special bits, reduced by the umask.
    const int to = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (to < 0) {
        const int error = errno;
        close(from);
        return error;
    }
    int error = CopyBytes(from, to);
    close(from);
    // A failure to close the new file counts only when the copy itself succeeded, so the first
    // error is the one returned.
    if (close(to) != 0 && error == 0) error = errno;
    // A link fails when the target exists, where a rename would replace it.
    if (error == 0 && (failIfExists ? link(fresh.c_str(), target.c_str())
                                    : rename(fresh.c_str(), target.c_str())) != 0)
        error = errno;
    // After a successful link the target holds the data under a second name, so the temporary name
    // is removed even on success. After a rename it no longer exists.
    if (error != 0 || failIfExists) unlink(fresh.c_str());
    return error;
}

}  // namespace winplat::kernel
