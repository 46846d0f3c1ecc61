// Kernel services: last error, modules. Further kernel declarations (memory, files, threads,
// synchronisation, clock, version, debugger output) sit in this header beside them.
#pragma once

#include "windef.h"

// Last error (per thread).
WINPLAT_API DWORD WINAPI GetLastError(void);
WINPLAT_API void WINAPI SetLastError(DWORD dwErrCode);

// Modules. A module is a shared object loaded by its Windows path; it may export DllMain, which
// the loader calls with these reasons, and a table of ordinals (see winplat/module.h).
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

WINPLAT_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
WINPLAT_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
WINPLAT_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
WINPLAT_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WINPLAT_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
WINPLAT_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
WINPLAT_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);

// Critical sections (recursive for their owner thread). The layer keeps its own lock object
// behind DebugInfo; the other members keep their Windows layout.
typedef struct _RTL_CRITICAL_SECTION {
    PVOID DebugInfo;
    LONG LockCount;
    LONG RecursionCount;
    HANDLE OwningThread;
    HANDLE LockSemaphore;
    ULONG_PTR SpinCount;
} CRITICAL_SECTION, *PCRITICAL_SECTION, *LPCRITICAL_SECTION;
static_assert(sizeof(CRITICAL_SECTION) == 40);
