// File handles: CreateFileW with its dispositions, share modes enforced between the open
// handles of this process, reading, writing, the file pointer and what a handle opened. As on
// Windows, opening never waits for another process: a FIFO without its other end fails as a
// busy pipe instead of hanging the caller.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <list>
#include <mutex>

#include "creation_security.h"
#include "file_sharing.h"
#include "handles.h"
#include "host_errors.h"

namespace winplat::kernel {
namespace {

// Each handle's kernel object pairs a host descriptor with the Opening that the sharing checks
// count. The Opening is a member, so the pointer given to RegisterOpening stays valid for as long
// as the File lives. The destructor takes the opening out of the sharing checks and then closes
// the descriptor.
class File : public KernelObject {
  public:
    File(int fd, Opening opening) : fd_(fd), opening_(opening) {}
    ~File() override {
        ForgetOpening(&opening_);
        close(fd_);
    }
    int Fd() const { return fd_; }
    const Opening& Use() const { return opening_; }
    // The sharing registry receives this address, not a copy, and the destructor passes the same
    // address to ForgetOpening.
    Opening* Register() { return &opening_; }

  private:
    int fd_;
    Opening opening_;
};

// Maps the requested access to the open mode: reads with writes gives O_RDWR and writes alone
// gives O_WRONLY. Anything else gets O_RDONLY, including an opening that asks only for deletion or
// for no access. O_NONBLOCK keeps the open of a FIFO without its other end from waiting, and
// CreateFileW clears it afterwards.
int OpenFlags(const Opening& use, DWORD flagsAndAttributes) {
    int flags = O_CLOEXEC | O_NONBLOCK;
    if (use.reads && use.writes)
        flags |= O_RDWR;
    else if (use.writes)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    // With O_NOFOLLOW, a link in the last part of the path makes open fail instead of opening what
    // the link points to.
    if (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) flags |= O_NOFOLLOW;
    return flags;
}

// fd stays -1 on failure and error then holds the errno of the failing open. created is true only
// when this call made the file, so the caller knows whether to truncate it, unlink it or record
// its security.
struct Opened {
    int fd = -1;
    bool created = false;
    int error = 0;
};

bool IsLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Opens or creates the file as the disposition asks, telling whether this call created it.
Opened OpenHost(const std::string& path, int flags, DWORD disposition) {
    // The host's umask still removes bits from this mode.
    const mode_t mode = 0666;
    Opened result;
    // O_EXCL fails with EEXIST when anything already has the name, including a link.
    if (disposition == CREATE_NEW) {
        result.fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        result.created = result.fd >= 0;
    } else if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) {
        // Open what exists; create what does not. Another thread may create the file between
        // the two, so try a few times.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // First open whatever exists. Any result other than ENOENT, whether success or a
            // different error, ends the loop.
            result.fd = open(path.c_str(), flags);
            if (result.fd >= 0 || errno != ENOENT) break;
            // ENOENT while a link has the name means the link is dangling. O_EXCL would fail on
            // the link itself, so the open goes through the link without O_EXCL and creates its
            // target.
            if (IsLink(path) && !(flags & O_NOFOLLOW)) {
                result.fd = open(path.c_str(), flags | O_CREAT, mode);  // creates the target
                result.created = result.fd >= 0;
                break;
            }
            // EEXIST here means the name appeared after the first open, so the loop opens it next
            // time. After four such races the result is fd -1 with EEXIST.
            result.fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
            result.created = result.fd >= 0;
            if (result.fd >= 0 || errno != EEXIST) break;
        }
    } else {
        // OPEN_EXISTING and TRUNCATE_EXISTING never create. CreateFileW does the truncation
        // itself, and only after the sharing check.
        result.fd = open(path.c_str(), flags);
    }
    // errno is captured at once, before any later call can overwrite it.
    if (result.fd < 0) result.error = errno;
    return result;
}

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

WINPLAT_API HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                      DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                                      HANDLE hTemplateFile) {
    // The dispositions are the consecutive values 1 to 5, from CREATE_NEW to TRUNCATE_EXISTING, so
    // one range test rejects every other value.
    if (!lpFileName || dwCreationDisposition < CREATE_NEW ||
        dwCreationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto host = winplat::MapPath(lpFileName);
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Opening use = DescribeOpening(dwDesiredAccess, dwShareMode);
    // Truncation needs write access, so TRUNCATE_EXISTING without it is refused before anything is
    // opened.
    if (dwCreationDisposition == TRUNCATE_EXISTING && !use.writes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A folder is not opened as a file.
    struct stat st;
    // The folder test follows links unless FILE_FLAG_OPEN_REPARSE_POINT is given, matching what
    // open will do. A stat that fails, such as for a missing name, falls through so that OpenHost
    // can create the file.
    bool noFollow = (dwFlagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    if ((noFollow ? lstat(host->c_str(), &st) : stat(host->c_str(), &st)) == 0 &&
        S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }

    Opened opened = OpenHost(*host, OpenFlags(use, dwFlagsAndAttributes), dwCreationDisposition);
    if (opened.fd < 0) {
        SetLastError(ErrorFromErrno(opened.error, *host));
        return INVALID_HANDLE_VALUE;
    }
    // Reads and writes wait as Windows' synchronous ones do; only the open did not.
    fcntl(opened.fd, F_SETFL, fcntl(opened.fd, F_GETFL) & ~O_NONBLOCK);
    // The identity comes from the descriptor rather than the path, so the sharing checks see the
    // file actually opened even if the name has changed since.
    fstat(opened.fd, &st);
    use.device = st.st_dev;
    use.inode = st.st_ino;
    // From here on the shared pointer owns the descriptor. Every early return destroys the File,
    // which closes it.
    auto file = std::make_shared<File>(opened.fd, use);
    // Registration comes before truncation, so a sharing violation leaves an existing file's
    // contents as they were. A file this call created is unlinked so that the failed call leaves
    // no trace.
    if (!RegisterOpening(file->Register())) {
        if (opened.created) unlink(host->c_str());
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;  // `file` closes the descriptor
    }
    bool existed = !opened.created;
    // CREATE_ALWAYS truncates only a file that already existed, since a file this call created is
    // already empty.
    if (dwCreationDisposition == TRUNCATE_EXISTING ||
        (dwCreationDisposition == CREATE_ALWAYS && existed)) {
        if (ftruncate(opened.fd, 0) != 0) {
            SetLastError(ErrorFromErrno(errno, *host));
            return INVALID_HANDLE_VALUE;
        }
    }
    // Only a file this call created takes the caller's security attributes.
    if (opened.created) KeepCreationSecurity(*host, lpSecurityAttributes);
    // CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with ERROR_ALREADY_EXISTS as the
    // last error. Every other success leaves ERROR_SUCCESS.
    bool reportExisting =
        existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    HANDLE h = AddHandle(std::move(file));
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

// An 8-bit name is UTF-8 here, as everywhere in this layer.
WINPLAT_API HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                      DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                                      HANDLE hTemplateFile) {
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string name = winplat::FromUtf8(lpFileName);
    return CreateFileW(name.c_str(), dwDesiredAccess, dwShareMode, lpSecurityAttributes,
                       dwCreationDisposition, dwFlagsAndAttributes, hTemplateFile);
}

WINPLAT_API BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                                 LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    // The count is zeroed first, so a call that fails before reading reports 0.
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return FALSE;
    // Only synchronous use is served, so an OVERLAPPED structure is refused.
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Access is judged by the Opening, not the descriptor. An opening with neither read nor write
    // holds an O_RDONLY descriptor, but reading through it is still refused.
    if (!file->Use().reads) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    // Reads repeat until the count is met, retrying EINTR. A short read only ends the loop at end
    // of file, where read returns 0.
    while (done < nNumberOfBytesToRead) {
        ssize_t n = read(file->Fd(), out + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(ERROR_READ_FAULT);
            return FALSE;
        }
        if (n == 0) break;  // end of file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
    return TRUE;
}

WINPLAT_API BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                                  LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return FALSE;
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!file->Use().writes) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto* in = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite) {
        ssize_t n = write(file->Fd(), in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, so the loop cannot spin. The bytes already
        // written are still reported through lpNumberOfBytesWritten.
        if (n <= 0) {
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
            SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
    return TRUE;
}

WINPLAT_API DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove,
                                        PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return INVALID_SET_FILE_POINTER;
    // With a high part, the two halves form one 64-bit distance; for example, high 1 and low 0x10
    // give 0x100000010. Without a high part, the LONG is sign-extended, so -5 stays -5.
    int64_t distance =
        lpDistanceToMoveHigh
            ? static_cast<int64_t>(
                  (static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                  static_cast<uint32_t>(lDistanceToMove))
            : lDistanceToMove;
    int whence = dwMoveMethod == FILE_BEGIN     ? SEEK_SET
                 : dwMoveMethod == FILE_CURRENT ? SEEK_CUR
                 : dwMoveMethod == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // The move is turned into an absolute position: base is 0, the current position, or the end.
    // For example, from a current position of 10, a distance of -20 would give -10 and is refused
    // with ERROR_NEGATIVE_SEEK.
    off_t base = whence == SEEK_SET ? 0 : lseek(file->Fd(), 0, whence);
    if (base < 0 || (distance < 0 && -distance > base)) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    off_t position = lseek(file->Fd(), base + distance, SEEK_SET);
    if (position < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // The low 32 bits are returned, and the high 32 bits go back through lpDistanceToMoveHigh when
    // it is given.
    auto low = static_cast<DWORD>(static_cast<uint64_t>(position));
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    // A position whose low half is 0xFFFFFFFF, such as 0x1FFFFFFFF, equals
    // INVALID_SET_FILE_POINTER. NO_ERROR tells the caller that it is a real position.
    if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);  // a valid position
    return low;
}

WINPLAT_API DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return INVALID_FILE_SIZE;
    struct stat st;
    fstat(file->Fd(), &st);
    auto size = static_cast<uint64_t>(st.st_size);
    if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    // This follows the same rule as SetFilePointer: a size whose low half is 0xFFFFFFFF comes with
    // NO_ERROR.
    if (static_cast<DWORD>(size) == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
    return static_cast<DWORD>(size);
}

namespace winplat::kernel {
namespace {

// Converts to FILETIME, which counts 100-nanosecond steps from 1601. For example, tv_sec 0 and
// tv_nsec 0 give 11644473600 * 10000000 = 116444736000000000.
FILETIME FileTimeOf(const struct timespec& time) {
    constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
    // Each second is 10000000 steps and each step is 100 nanoseconds, so the nanoseconds are
    // divided by 100.
    uint64_t steps = (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
                     static_cast<uint64_t>(time.tv_nsec) / 100;
    return {static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

}  // namespace
}  // namespace winplat::kernel

WINPLAT_API DWORD WINAPI GetFileType(HANDLE hFile) {
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return FILE_TYPE_UNKNOWN;
    struct stat st;
    fstat(file->Fd(), &st);
    // NO_ERROR is set so that FILE_TYPE_UNKNOWN for a valid handle can be told apart from a lookup
    // failure.
    SetLastError(NO_ERROR);
    if (S_ISREG(st.st_mode)) return FILE_TYPE_DISK;
    if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
    // FIFOs and sockets are both reported as pipes.
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

// Linux keeps no creation time: the time of the last change of the file's record stands for it.
WINPLAT_API BOOL WINAPI GetFileInformationByHandle(HANDLE hFile,
                                                   LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
    auto file = LookupHandleAs<File>(hFile);
    if (!file) return FALSE;
    if (!lpFileInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat st;
    fstat(file->Fd(), &st);
    auto size = static_cast<uint64_t>(st.st_size);
    auto index = static_cast<uint64_t>(st.st_ino);
    BY_HANDLE_FILE_INFORMATION& info = *lpFileInformation;
    // A handle never holds a folder: its attributes are those GetFileAttributesW gives a file.
    info.dwFileAttributes =
        FILE_ATTRIBUTE_ARCHIVE | ((st.st_mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
    info.ftCreationTime = FileTimeOf(st.st_ctim);
    info.ftLastAccessTime = FileTimeOf(st.st_atim);
    info.ftLastWriteTime = FileTimeOf(st.st_mtim);
    // The device number, cut to 32 bits, stands for the volume serial, and the inode stands for
    // the file index. Together they name the file, as the sharing checks do.
    info.dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev);
    info.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    info.nFileSizeLow = static_cast<DWORD>(size);
    info.nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
    info.nFileIndexHigh = static_cast<DWORD>(index >> 32);
    info.nFileIndexLow = static_cast<DWORD>(index);
    return TRUE;
}
