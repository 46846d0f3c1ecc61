/*
 * Reads a named input in place when stat finds a regular file, and otherwise copies its bytes,
 * from standard input or the opened name, through CopyAll into a mkstemp file in the temporary
 * folder. copied_ records that such a copy exists, so the destructor removes it. On any error the
 * partial copy is removed and the constructor throws.
 */
#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace printhost {
namespace {

// Copies all of `from` into `to`; the error number, or 0.
int CopyAll(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        // write may put fewer bytes than asked, so the loop continues from `done` until the whole
        // chunk is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            done += put;
        }
    }
}

}  // namespace

InputFile::InputFile(const std::string& name)
    : name_(name == "-" ? "standard input" : name), path_(name) {
    int from = STDIN_FILENO;
    if (name != "-") {
        struct stat s {};
        // stat follows links, so a link to a regular file is also read where it is; a name stat
        // cannot find falls through to open, whose error is the one reported.
        if (stat(name.c_str(), &s) == 0 && S_ISREG(s.st_mode)) return;
        from = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (from < 0) throw std::runtime_error(name_ + ": " + std::strerror(errno));
    }
    path_ = (std::filesystem::temp_directory_path() / "printhost-input-XXXXXX").string();
    // mkstemp replaces the XXXXXX in path_'s own buffer, so path_ then holds the created name.
    const int to = mkstemp(path_.data());
    int error = to < 0 ? errno : CopyAll(from, to);
    if (to >= 0) {
        // Set as soon as the file exists, so a failed copy is still removed below.
        copied_ = true;
        if (close(to) != 0 && error == 0) error = errno;
    }
    if (from != STDIN_FILENO) close(from);
    if (error) {
        if (copied_) std::remove(path_.c_str());
        copied_ = false;
        throw std::runtime_error(name_ + ": " + std::strerror(error));
    }
}

InputFile::~InputFile() {
    if (copied_) std::remove(path_.c_str());
}

}  // namespace printhost
