// Terminal-services sessions of the local server, set by tests, and messages to them.
#include <windows.h>
#include <wtsapi32.h>

#include <cstring>
#include <mutex>

#include "state.h"
#include "scripted/scripted.h"

namespace {

std::mutex sessionsMutex;
// Starts as DefaultSessions, session 0 disconnected and session 1 active, until SetSessions
// replaces it.
std::vector<winplat::control::Session> sessions = winplat::terminal::DefaultSessions();

bool Known(DWORD id) {
    // The current-session constant is accepted without consulting the list, even when the list is
    // empty.
    if (id == WTS_CURRENT_SESSION) return true;
    std::lock_guard lock(sessionsMutex);
    for (const auto& s : sessions)
        if (s.id == id) return true;
    return false;
}

// A text given with its byte length (which counts the terminator when there is one).
std::u16string Text(LPCWSTR text, DWORD bytes) {
    if (!text) return u"";
    // An odd last byte is dropped, then the text is cut at the first NUL: "Hi" given with 6 bytes
    // gives H, i, NUL and becomes "Hi"; given with 4 bytes it is "Hi" without needing a
    // terminator.
    std::u16string s(text, bytes / sizeof(WCHAR));
    return s.substr(0, s.find(u'\0'));
}

}  // namespace

// The list is one LocalAlloc block: the records, then the names they point to.
WINPLAT_API BOOL WINAPI WTSEnumerateSessionsW(HANDLE hServer, DWORD Reserved, DWORD Version,
                                              PWTS_SESSION_INFOW* ppSessionInfo, DWORD* pCount) {
    // Only the current server, Reserved 0 and Version 1 are served.
    if (hServer != WTS_CURRENT_SERVER_HANDLE || Reserved != 0 || Version != 1 || !ppSessionInfo ||
        !pCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The lock covers both sizing and copying, so the count, records and names all come from one
    // list.
    std::lock_guard lock(sessionsMutex);
    // One record per session plus each name with its NUL: sessions "Services" and "Console" need
    // two records and 9 + 8 WCHARs.
    size_t bytes = sessions.size() * sizeof(WTS_SESSION_INFOW);
    for (const auto& s : sessions) bytes += (s.name.size() + 1) * sizeof(WCHAR);
    // LPTR zero-fills the block; the caller releases it with WTSFreeMemory, which hands it to
    // LocalFree.
    auto* block = static_cast<char*>(LocalAlloc(LPTR, bytes));
    if (!block) return FALSE;
    auto* records = reinterpret_cast<PWTS_SESSION_INFOW>(block);
    auto* names = reinterpret_cast<WCHAR*>(block + sessions.size() * sizeof(WTS_SESSION_INFOW));
    for (size_t i = 0; i < sessions.size(); ++i) {
        records[i].SessionId = sessions[i].id;
        records[i].State = sessions[i].state;
        // Names live in the same block after the records, so one free releases both.
        records[i].pWinStationName = names;
        std::memcpy(names, sessions[i].name.c_str(), (sessions[i].name.size() + 1) * sizeof(WCHAR));
        names += sessions[i].name.size() + 1;
    }
    *ppSessionInfo = records;
    *pCount = static_cast<DWORD>(sessions.size());
    return TRUE;
}

WINPLAT_API BOOL WINAPI WTSSendMessageW(HANDLE hServer, DWORD SessionId, LPWSTR pTitle,
                                        DWORD TitleLength, LPWSTR pMessage, DWORD MessageLength,
                                        DWORD Style, DWORD Timeout, DWORD* pResponse, BOOL bWait) {
    // An unknown session or a null response pointer fails before any message reaches the script.
    if (hServer != WTS_CURRENT_SERVER_HANDLE || !pResponse || !Known(SessionId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    winplat::control::ShownMessage m{};
    m.road = winplat::control::MessageRoad::kSession;
    m.session = SessionId;
    m.caption = Text(pTitle, TitleLength);
    m.text = Text(pMessage, MessageLength);
    m.style = Style;
    m.timeout = Timeout;
    m.wait = bWait != FALSE;
    // Without bWait the scripted answer is discarded and the caller receives IDASYNC.
    int answer = winplat::scripted::ShowMessage(m);
    *pResponse = bWait ? static_cast<DWORD>(answer) : IDASYNC;
    return TRUE;
}

WINPLAT_API void WINAPI WTSFreeMemory(PVOID pMemory) {
    LocalFree(pMemory);
}

namespace winplat::terminal {

// Later enumerations and sends see the new list; blocks already handed out keep their copied
// names.
void SetSessions(std::vector<control::Session> list) {
    std::lock_guard lock(sessionsMutex);
    sessions = std::move(list);
}

std::vector<control::Session> DefaultSessions() {
    return {{0, u"Services", WTSDisconnected}, {1, u"Console", WTSActive}};
}

}  // namespace winplat::terminal
