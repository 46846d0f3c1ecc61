// Critical sections: recursive for their owner thread, without a time-out. The lock itself is a
// std::recursive_mutex behind DebugInfo; OwningThread and RecursionCount keep their Windows
// meaning and are read atomically, so any thread may ask who holds the section.
#include <windows.h>

#include <mutex>

#include "state.h"

namespace {

std::recursive_mutex* Lock(LPCRITICAL_SECTION cs) {
    return static_cast<std::recursive_mutex*>(cs->DebugInfo);
}

HANDLE Self() {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetCurrentThreadId()));
}

}  // namespace

WINPLAT_API void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    *lpCriticalSection = CRITICAL_SECTION{};
    lpCriticalSection->LockCount = -1;
    lpCriticalSection->DebugInfo = new std::recursive_mutex;
}

WINPLAT_API void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    delete Lock(lpCriticalSection);
    *lpCriticalSection = CRITICAL_SECTION{};
}

WINPLAT_API void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    Lock(lpCriticalSection)->lock();
    __atomic_store_n(&lpCriticalSection->OwningThread, Self(), __ATOMIC_RELEASE);
    ++lpCriticalSection->RecursionCount;
}

// Leaving a section that the calling thread does not hold does nothing.
WINPLAT_API void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    if (__atomic_load_n(&lpCriticalSection->OwningThread, __ATOMIC_ACQUIRE) != Self() ||
        lpCriticalSection->RecursionCount <= 0)
        return;
    if (--lpCriticalSection->RecursionCount == 0)
        __atomic_store_n(&lpCriticalSection->OwningThread, HANDLE{}, __ATOMIC_RELEASE);
    Lock(lpCriticalSection)->unlock();
}

namespace winplat::kernel {

bool HoldsCriticalSection(const CRITICAL_SECTION* section) {
    return __atomic_load_n(&section->OwningThread, __ATOMIC_ACQUIRE) == Self();
}

}  // namespace winplat::kernel
