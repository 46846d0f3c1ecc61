// The system's own folders (inside the sandbox) and the process id.
#include <windows.h>

#include <unistd.h>

#include <string_view>

namespace {

// Copies `text` when it fits with its terminator and returns its length; otherwise returns the
// size needed, the terminator included.
DWORD CopyOut(std::u16string_view text, LPWSTR buffer, DWORD size) {
    if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

}  // namespace

WINPLAT_API UINT WINAPI GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) {
    return CopyOut(u"C:\\Windows\\System32", lpBuffer, uSize);
}

WINPLAT_API DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    return CopyOut(u"C:\\Temp\\", lpBuffer, nBufferLength);
}

WINPLAT_API DWORD WINAPI GetCurrentProcessId(void) {
    return static_cast<DWORD>(getpid());
}
