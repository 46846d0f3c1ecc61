// Synchronisation objects for tests.
#pragma once

#include <windows.h>

namespace winplat::testing {

// Whether the calling thread has entered (and not yet left) the critical section.
bool HoldsCriticalSection(const CRITICAL_SECTION* section) __attribute__((visibility("default")));

}  // namespace winplat::testing
