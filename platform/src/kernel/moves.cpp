// Moving and renaming files, now or at the next start of the system.
#include <windows.h>
#include <winplat/paths.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "file_sharing.h"
#include "host_errors.h"
#include "restart_operations.h"

namespace {

// On failure the last error is already ERROR_PATH_NOT_FOUND, so callers only return FALSE.
std::optional<std::string> Map(LPCWSTR path) {
    auto host = winplat::MapPath(path);
    if (!host) SetLastError(ERROR_PATH_NOT_FOUND);
    return host;
}

// Whether the file at `host`, when there is one, may be renamed or replaced now.
bool MayMove(const std::string& host) {
    struct stat st;
    // A path that lstat cannot find counts as movable; otherwise MayDelete decides by the device
    // and inode of the entry itself, not of a link's target.
    return lstat(host.c_str(), &st) != 0 || winplat::kernel::MayDelete(st.st_dev, st.st_ino);
}

// Records the move in Windows form for later; a null lpNewFileName records no target, and nothing
// on the host is checked now.
BOOL MoveAtRestart(const std::string& source, LPCWSTR lpNewFileName, DWORD dwFlags) {
    winplat::kernel::RestartOperation operation;
    operation.source = winplat::ToWindowsPath(source);
    if (lpNewFileName) {
        auto target = Map(lpNewFileName);
        if (!target) return FALSE;
        operation.target = winplat::ToWindowsPath(*target);
    }
    operation.replaceExisting = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
    // Any failure to record the operation is reported as ERROR_ACCESS_DENIED.
    if (!winplat::kernel::RecordRestartOperation(operation)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

WINPLAT_API BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName,
                                    DWORD dwFlags) {
    const bool atRestart = (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
    // Only REPLACE_EXISTING and DELAY_UNTIL_REBOOT are accepted, and a missing target is allowed
    // only for a delayed move.
    if (!lpExistingFileName || (!lpNewFileName && !atRestart) ||
        (dwFlags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto source = Map(lpExistingFileName);
    if (!source) return FALSE;
    // A delayed move returns before the target is mapped or either path is looked at.
    if (atRestart) return MoveAtRestart(*source, lpNewFileName, dwFlags);

    auto target = Map(lpNewFileName);
    if (!target) return FALSE;
    struct stat st;
    if (lstat(source->c_str(), &st) != 0) {
        SetLastError(winplat::kernel::ErrorFromErrno(errno, *source));
        return FALSE;
    }
    // Renaming a path onto itself skips this check; otherwise an existing target needs
    // MOVEFILE_REPLACE_EXISTING, and an existing folder is refused even with it.
    if (lstat(target->c_str(), &st) == 0 && *target != *source) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
    }
    // Both ends must be free of sharing locks before the rename, so that neither an open source
    // nor an open target is replaced.
    if (!MayMove(*source) || !MayMove(*target)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (std::rename(source->c_str(), target->c_str()) != 0) {
        // A rename failure's errno is mapped against the target path.
        SetLastError(winplat::kernel::ErrorFromErrno(errno, *target));
        return FALSE;
    }
    return TRUE;
}
