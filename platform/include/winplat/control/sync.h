// Synchronisation objects for tests.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

namespace winplat::control {

// Whether the calling thread has entered (and not yet left) the critical section.
bool HoldsCriticalSection(const CRITICAL_SECTION* section) WINPLAT_VISIBLE;

}  // namespace winplat::control
