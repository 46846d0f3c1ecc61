/*
 * Keeps the last error code for each thread, starting at ERROR_SUCCESS.
 */
#include <windows.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

WINPLAT_API DWORD WINAPI GetLastError(void) {
    return lastError;
}

WINPLAT_API void WINAPI SetLastError(DWORD dwErrCode) {
    lastError = dwErrCode;
}
