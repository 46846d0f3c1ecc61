// A driver-like module: it contains the driver common library and sets up its module state in
// DllMain as both drivers do; its exports let the diagnostics program use the diagnostics.
#include <windows.h>

#include "Diagnostics.h"

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        SetDriverModule(instance);
        CreateDriverLock();
    } else if (reason == DLL_PROCESS_DETACH) {
        DeleteDriverLock();
    }
    return TRUE;
}

WINPLAT_EXPORT LONG SampleOsVersionCode() {
    return GetOsVersionCode();
}

WINPLAT_EXPORT int SampleModuleName(WCHAR* buffer, int n) {
    return GetModuleName(buffer, n, 3);
}

// A failed page: the error-code log, the argument check's text, the trace and the message.
WINPLAT_EXPORT int SampleFailedPage(WORD code) {
    EnterCriticalSection(GetDriverLock());
    ReportError(u"/*---\tPrinter Driver NULL ERROR 36\t---*/");
    DebugTrace(u"plugin_filter_do error %d", code);
    LogErrorCode(code);
    LeaveCriticalSection(GetDriverLock());
    return ShowDriverError(u"Printer driver : File error", u"Printer Driver Error");
}
