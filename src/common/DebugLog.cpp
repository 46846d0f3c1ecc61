// The debug log in "C:\bin": the texts of argument checks, appended as UTF-16LE behind a
// byte-order mark. The folder is never created. Because any local user can create "C:\bin" and
// the log is written from the spooler's process, nothing is written unless the folder is a real
// folder and not a link, and the log itself is opened without following a link or waiting, and
// is a regular file with no other name.
#include <windows.h>
#include <winplat/wcrt.h>

#include <iterator>

#include "Diagnostics.h"
#include "DriverProcess.h"

namespace common {

namespace {

constexpr WCHAR kFolder[] = u"C:\\bin";
constexpr int kTextLength = 256;

bool IsRealFolder(const WCHAR* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A hard link made by another user would lead the text into a file of that user's choosing, and
// a FIFO or device is no log: only a regular file that no other name shares takes the text.
bool IsOwnRegularFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           info.nNumberOfLinks == 1;
}

HANDLE OpenLog(const WCHAR* path, SECURITY_ATTRIBUTES* security, DWORD disposition) {
    return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, security, disposition,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

void AppendToLog(const WCHAR* format, va_list args) {
    WCHAR path[MAX_PATH];
    lstrcpyW(path, kFolder);
    lstrcatW(path, u"\\");
    int folderLength = lstrlenW(path);
    const WCHAR extension[] = u".log";
    int nameRoom = MAX_PATH - folderLength - (static_cast<int>(std::size(extension)) - 1);
    if (!GetModuleName(path + folderLength, nameRoom, 3)) return;
    lstrcatW(path, extension);
    if (!IsRealFolder(kFolder)) return;

    WCHAR text[kTextLength];
    int length = _vsnwprintf(text, kTextLength - 1, format, args);
    if (length < 0) length = kTextLength - 1;
    text[length] = 0;

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES security;
    if (!BuildLogSecurity(&descriptor, &security)) return;
    HANDLE file = OpenLog(path, &security, OPEN_EXISTING);
    bool created = false;
    if (file == INVALID_HANDLE_VALUE) {
        file = OpenLog(path, &security, OPEN_ALWAYS);
        created = file != INVALID_HANDLE_VALUE && GetLastError() != ERROR_ALREADY_EXISTS;
    }
    FreeLogSecurity(&security);
    if (file == INVALID_HANDLE_VALUE) return;
    if (IsOwnRegularFile(file)) {
        DWORD written = 0;
        // The mark goes only into a file this call created, never over another writer's text.
        if (created) {
            const WCHAR mark = 0xFEFF;
            WriteFile(file, &mark, sizeof mark, &written, nullptr);
        }
        SetFilePointer(file, 0, nullptr, FILE_END);
        WriteFile(file, text, static_cast<DWORD>(length) * sizeof(WCHAR), &written, nullptr);
    }
    CloseHandle(file);
}

}  // namespace

void ReportError(const WCHAR* format, ...) {
    DWORD lastError = GetLastError();
    va_list args;
    va_start(args, format);
    AppendToLog(format, args);
    va_end(args);
    SetLastError(lastError);
}

void ReportNullArgument(int number) {
    ReportError(u"/*---\tPrinter Driver NULL ERROR %02d\t---*/", number);
}

}  // namespace common
