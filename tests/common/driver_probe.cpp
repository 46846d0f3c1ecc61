// A driver-like module: its DllMain keeps the module handle and makes the driver lock, as both
// drivers do, and it reports its own copy of that state.
#include <windows.h>

#include "DriverProcess.h"

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        common::SetDriverModule(instance);
        common::CreateDriverLock();
    } else if (reason == DLL_PROCESS_DETACH) {
        common::DeleteDriverLock();
    }
    return TRUE;
}

WINPLAT_EXPORT HMODULE ProbeDriverModule() {
    return common::GetDriverModule();
}

WINPLAT_EXPORT CRITICAL_SECTION* ProbeDriverLock() {
    return common::GetDriverLock();
}

WINPLAT_EXPORT int ProbeModuleName(WCHAR* buffer, int n) {
    return common::GetModuleName(buffer, n, 3);
}
