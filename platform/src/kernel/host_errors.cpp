/*
 * Turns the errno of a failed host file call into a Windows error code. Most values map one to
 * one, and any value not listed becomes ERROR_ACCESS_DENIED. ENOENT is the exception: it checks
 * with stat whether the folder part of the host path is a directory, to tell a missing file from a
 * missing folder.
 */
#include "host_errors.h"

#include <windows.h>

#include <sys/stat.h>

#include <cerrno>

namespace winplat::kernel {

DWORD ErrorFromErrno(int error, const std::string& hostPath) {
    switch (error) {
        case ENOENT: {
            // A path directly below the root, such as "/name", leaves an empty folder, which
            // counts as existing.
            std::string folder = hostPath.substr(0, hostPath.find_last_of('/'));
            struct stat st;
            bool folderExists =
                folder.empty() || (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
            return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        }
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ELOOP:
            return ERROR_CANT_ACCESS_FILE;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENAMETOOLONG:
            return ERROR_INVALID_NAME;
        case ENXIO:  // a FIFO that nobody reads
            return ERROR_PIPE_BUSY;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:  // EACCES, EPERM, EROFS, EISDIR and the rest
            return ERROR_ACCESS_DENIED;
    }
}

}  // namespace winplat::kernel
