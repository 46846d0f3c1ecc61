// The driver's error message to the user: a message box on Windows 2000 and older, otherwise a
// message to every active terminal session, or to the current one when none is active.
#include <windows.h>
#include <wtsapi32.h>

#include "Diagnostics.h"
#include "OsVersion.h"

namespace common {

namespace {

constexpr UINT kStyle = MB_TOPMOST | MB_ICONERROR;

DWORD ByteLength(const WCHAR* text) {
    return static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(WCHAR));
}

bool SendToSession(DWORD session, const WCHAR* text, const WCHAR* caption, DWORD* answer) {
    return WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, session, const_cast<LPWSTR>(caption),
                           ByteLength(caption), const_cast<LPWSTR>(text), ByteLength(text), kStyle,
                           0, answer, TRUE) != FALSE;
}

}  // namespace

int ShowDriverError(const WCHAR* text, const WCHAR* caption) {
    if (GetOsVersionCode() <= kOsWindows2000) return MessageBoxW(nullptr, text, caption, kStyle);

    DWORD answer = 0;
    bool reached = false;
    PWTS_SESSION_INFOW sessions = nullptr;
    DWORD count = 0;
    if (WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) {
        for (DWORD i = 0; i < count; ++i) {
            DWORD response = 0;
            if (sessions[i].State == WTSActive &&
                SendToSession(sessions[i].SessionId, text, caption, &response)) {
                answer = response;
                reached = true;
            }
        }
        WTSFreeMemory(sessions);
    }
    if (!reached) {
        DWORD response = 0;
        if (SendToSession(WTS_CURRENT_SESSION, text, caption, &response)) answer = response;
    }
    return static_cast<int>(answer);
}

}  // namespace common
