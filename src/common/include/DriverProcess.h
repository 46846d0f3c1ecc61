// The driver file's process services: its kept module handle and name, and its process-wide
// lock. The common library is folded into each driver with hidden symbols, so each driver file
// has its own.
#pragma once

#include <windows.h>

namespace common {

// The module handle that the driver keeps from DLL_PROCESS_ATTACH.
void SetDriverModule(HMODULE module);
HMODULE GetDriverModule();

// The driver module's file name: flag 1 keeps the part after the last '\', flag 2 cuts that at
// its first '.'. Copies at most n-1 characters and always terminates; 1, or 0 on failure.
int GetModuleName(WCHAR* buffer, int n, int flags);

// The process-wide lock of this driver file (`DriverLock`), made at DLL_PROCESS_ATTACH.
void CreateDriverLock();
void DeleteDriverLock();
CRITICAL_SECTION* GetDriverLock();

}  // namespace common
