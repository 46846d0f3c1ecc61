// Names in the file system: attributes, folders, deleting and copying files.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "creation_security.h"
#include "file_replacement.h"
#include "file_sharing.h"
#include "host_errors.h"

namespace {

std::optional<std::string> Map(LPCWSTR path) {
    auto host = path ? winplat::MapPath(path) : std::nullopt;
    if (!host) SetLastError(path ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return host;
}

BOOL Fail(int error, const std::string& host) {
    SetLastError(winplat::kernel::ErrorFromErrno(error, host));
    return FALSE;
}

}  // namespace

// The attributes of the name itself: a link reports FILE_ATTRIBUTE_REPARSE_POINT (with
// FILE_ATTRIBUTE_DIRECTORY when it points to a folder), as Windows reports symbolic links.
WINPLAT_API DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
    auto host = Map(lpFileName);
    if (!host) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (lstat(host->c_str(), &st) != 0) {
        Fail(errno, *host);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISLNK(st.st_mode)) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        struct stat target;
        if (stat(host->c_str(), &target) == 0 && S_ISDIR(target.st_mode))
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else if (S_ISDIR(st.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else {
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    }
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

WINPLAT_API DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::u16string name = winplat::FromUtf8(lpFileName);
    return GetFileAttributesW(name.c_str());
}

// Of the attributes only FILE_ATTRIBUTE_READONLY is kept: it takes away the write permission,
// and its absence gives the owner's back; the others are accepted and have no effect.
WINPLAT_API BOOL WINAPI SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
    auto host = Map(lpFileName);
    if (!host) return FALSE;
    struct stat st;
    if (stat(host->c_str(), &st) != 0) return Fail(errno, *host);
    mode_t mode = st.st_mode & 07777;
    mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    if (chmod(host->c_str(), mode) != 0) return Fail(errno, *host);
    return TRUE;
}

WINPLAT_API BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName,
                                         LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    auto host = Map(lpPathName);
    if (!host) return FALSE;
    if (mkdir(host->c_str(), 0777) != 0) {
        if (errno == EEXIST) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        return Fail(errno, *host);
    }
    winplat::kernel::KeepCreationSecurity(*host, lpSecurityAttributes);
    return TRUE;
}

// Removes an empty folder, or a link to a folder (the link, not what it points to).
WINPLAT_API BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName) {
    auto host = Map(lpPathName);
    if (!host) return FALSE;
    struct stat st;
    if (lstat(host->c_str(), &st) != 0) return Fail(errno, *host);
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (stat(host->c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        if (unlink(host->c_str()) != 0) return Fail(errno, *host);
        return TRUE;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (rmdir(host->c_str()) != 0) return Fail(errno, *host);
    winplat::kernel::ForgetCreationSecurity(*host);
    return TRUE;
}

WINPLAT_API BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
    auto host = Map(lpFileName);
    if (!host) return FALSE;
    struct stat st;
    if (lstat(host->c_str(), &st) != 0) return Fail(errno, *host);
    if (S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!winplat::kernel::MayDelete(st.st_dev, st.st_ino)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (unlink(host->c_str()) != 0) return Fail(errno, *host);
    winplat::kernel::ForgetCreationSecurity(*host);
    return TRUE;
}

// The copy is written beside the target and renamed over it, so that a process that has the old
// file loaded keeps it. As on Windows, a target that this process has open, or that is read-only,
// is not replaced; the copy keeps the source's attributes.
WINPLAT_API BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName,
                                  BOOL bFailIfExists) {
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto source = Map(lpExistingFileName);
    if (!source) return FALSE;
    auto target = Map(lpNewFileName);
    if (!target) return FALSE;
    struct stat st;
    if (stat(source->c_str(), &st) != 0) return Fail(errno, *source);
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR, *source);
    const bool existed = lstat(target->c_str(), &st) == 0;
    if (existed && !bFailIfExists) {
        if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return Fail(EACCES, *target);
        if (winplat::kernel::InUse(st.st_dev, st.st_ino)) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
    }
    if (int error = winplat::kernel::CopyIntoPlace(*source, *target, bFailIfExists))
        return Fail(error, *target);
    if (!existed) winplat::kernel::KeepCreationSecurity(*target, nullptr);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
