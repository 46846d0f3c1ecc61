// Terminal services: the sessions of the local server and messages to them.
#pragma once

#include "windef.h"

#define WTS_CURRENT_SERVER_HANDLE ((HANDLE)NULL)
#define WTS_CURRENT_SESSION ((DWORD)-1)
#define IDASYNC 32001

typedef enum _WTS_CONNECTSTATE_CLASS {
    WTSActive,
    WTSConnected,
    WTSConnectQuery,
    WTSShadow,
    WTSDisconnected,
    WTSIdle,
    WTSListen,
    WTSReset,
    WTSDown,
    WTSInit
} WTS_CONNECTSTATE_CLASS;

typedef struct _WTS_SESSION_INFOW {
    DWORD SessionId;
    LPWSTR pWinStationName;
    WTS_CONNECTSTATE_CLASS State;
} WTS_SESSION_INFOW, *PWTS_SESSION_INFOW;
static_assert(sizeof(WTS_SESSION_INFOW) == 24);

// Lists the sessions (Reserved 0, Version 1); the list is released with WTSFreeMemory.
WINPLAT_API BOOL WINAPI WTSEnumerateSessionsW(HANDLE hServer, DWORD Reserved, DWORD Version,
                                              PWTS_SESSION_INFOW* ppSessionInfo, DWORD* pCount);
// Shows a message box in a session; the lengths are in bytes.
WINPLAT_API BOOL WINAPI WTSSendMessageW(HANDLE hServer, DWORD SessionId, LPWSTR pTitle,
                                        DWORD TitleLength, LPWSTR pMessage, DWORD MessageLength,
                                        DWORD Style, DWORD Timeout, DWORD* pResponse, BOOL bWait);
WINPLAT_API void WINAPI WTSFreeMemory(PVOID pMemory);
