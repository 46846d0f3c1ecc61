// The status worker: one run reads the printer's status, firmware versions, remaining ribbon,
// print counter and resident settings into the process's status values, and tells the Paper page
// with a posted message whose parameter carries the remaining ribbon and the paper cut mode. At
// most one worker runs per page; the page waits for it before its sheet ends.
#pragma once

#include <windows.h>

namespace ui {

// Posted to the page when a run ends.
inline constexpr UINT kStatusMessage = WM_USER + 1;
inline constexpr WORD kNoStatusWord = 0xFFFF;

// The message parameter: bits 16 to 31 the remaining ribbon, bits 0 to 15 the paper cut mode,
// each kNoStatusWord when the printer did not tell.
inline WORD RibbonOf(LPARAM message) {
    return static_cast<WORD>(static_cast<DWORD>(message) >> 16);
}
inline WORD CutModeOf(LPARAM message) {
    return static_cast<WORD>(static_cast<DWORD>(message) & 0xFFFF);
}

// One run, on the calling thread: the values of the process updated, the message parameter
// returned. Up to eleven printer queries.
DWORD RunStatusQuery(LPCWSTR printerName);

// The worker of one page.
struct StatusWorker {
    HANDLE thread = nullptr;
    HWND page = nullptr;
    WCHAR printerName[MAX_PATH] = {};
};

// Starts a run for the page unless the page's last worker still runs (then it is left to
// finish); a finished worker's handle is closed first, and the page's printer values (remaining
// ribbon, print count, density, tone, top offset) are emptied until the run tells them. The name is
// copied (at most 259 characters). False when no thread could be started.
bool StartStatusQuery(HWND page, LPCWSTR printerName, StatusWorker& worker);
// Waits for the page's worker, if it has one, and closes it; at most `timeoutMs` (INFINITE for
// no limit): false when the worker is still running then, and it stays the page's.
bool WaitStatusQuery(StatusWorker& worker, DWORD timeoutMs = INFINITE);

}  // namespace ui
