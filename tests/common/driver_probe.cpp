// A driver-like module: its DllMain keeps the module handle and makes the driver lock, as both
// drivers do, and it reports its own copy of that state.
#include <windows.h>

#include "DriverProcess.h"

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        SetDriverModule(instance);
        CreateDriverLock();
    } else if (reason == DLL_PROCESS_DETACH) {
        DeleteDriverLock();
    }
    return TRUE;
}

WINPLAT_EXPORT HMODULE ProbeDriverModule() {
    return GetDriverModule();
}

WINPLAT_EXPORT CRITICAL_SECTION* ProbeDriverLock() {
    return GetDriverLock();
}

WINPLAT_EXPORT int ProbeModuleName(WCHAR* buffer, int n) {
    return GetModuleName(buffer, n, 3);
}
