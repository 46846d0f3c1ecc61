// This driver file's own module handle, module name and process-wide lock (`DriverLock`). The
// common library is folded into each driver with hidden symbols, so each driver has its own.
#include <windows.h>

#include "DriverProcess.h"

namespace common {

namespace {
HMODULE driverModule = nullptr;
CRITICAL_SECTION driverLock;
}  // namespace

void SetDriverModule(HMODULE module) {
    driverModule = module;
}

HMODULE GetDriverModule() {
    return driverModule;
}

int GetModuleName(WCHAR* buffer, int n, int flags) {
    if (!buffer || n <= 0) return 0;
    WCHAR path[MAX_PATH];
    if (GetModuleFileNameW(driverModule, path, MAX_PATH) == 0) return 0;
    const WCHAR* name = path;
    if (flags & 1) {
        for (const WCHAR* p = path; *p; ++p)
            if (*p == u'\\') name = p + 1;
    }
    int length = 0;
    while (name[length] && !((flags & 2) && name[length] == u'.')) ++length;
    if (length > n - 1) length = n - 1;
    for (int i = 0; i < length; ++i) buffer[i] = name[i];
    buffer[length] = 0;
    return 1;
}

void CreateDriverLock() {
    InitializeCriticalSection(&driverLock);
}

void DeleteDriverLock() {
    DeleteCriticalSection(&driverLock);
}

CRITICAL_SECTION* GetDriverLock() {
    return &driverLock;
}

}  // namespace common
