// The error-code log "Q417ERR.log" in the printer driver directory: one 256-byte record of the
// local time and the last error code, rewritten at each failure.
#include <windows.h>
#include <winplat/wcrt.h>

#include <iterator>

#include <bit>

#include "Diagnostics.h"

namespace common {

static_assert(std::endian::native == std::endian::little, "the record is UTF-16LE");

namespace {
constexpr DWORD kRecordBytes = 256;
constexpr WCHAR kLogTail[] = u"\\spool\\drivers\\x64\\3\\Q417ERR.log";
}  // namespace

void LogErrorCode(WORD code) {
    WCHAR path[MAX_PATH + 40];
    UINT n = GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    lstrcatW(path, kLogTail);

    HANDLE file =
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    WCHAR record[kRecordBytes / sizeof(WCHAR)] = {};
    _snwprintf(record, std::size(record) - 1, u"%4d/%02d/%02d %02d:%02d:%02d %06d", now.wYear,
               now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
               static_cast<unsigned>(code));
    DWORD written = 0;
    WriteFile(file, record, kRecordBytes, &written, nullptr);
    CloseHandle(file);
}

}  // namespace common
