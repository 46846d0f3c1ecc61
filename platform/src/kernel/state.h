// What the kernel's product files expose of their process-wide state to the kernel's control
// calls (kernel/control.cpp), which tests and the print host reach through winplat/control/.
#pragma once

#include <windows.h>
#include <winplat/control/activation.h>
#include <winplat/control/clock.h>
#include <winplat/control/os_version.h>
#include <winplat/module.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace winplat::kernel {

// Makes C:\ map to `root` (empty: back to the WINPLAT_ROOT setting).
void SetSandboxRoot(const std::string& root);

// The fake clock of GetLocalTime, GetSystemTime, GetTickCount and Sleep (clock.cpp).
void SetFakeClock(const SYSTEMTIME& localTime, control::ClockMode mode, int utcOffsetMinutes);
void AdvanceClock(DWORD milliseconds);
void UseRealClock();

// The GlobalAlloc and LocalAlloc blocks not yet freed, and the allocation made to fail
// (memory.cpp).
size_t LiveMemoryBlocks();
size_t AllocationCalls();
void FailAllocation(int nth);

// The version GetVersionExW and VerifyVersionInfoW report (version.cpp).
void SetOsVersion(const control::OsVersion& version);
control::OsVersion CurrentOsVersion();

// The texts given to OutputDebugStringA/W since the last call; clears them (debug_output.cpp).
std::vector<std::u16string> TakeDebugOutput();

// Whether the calling thread holds the critical section (critical_section.cpp).
bool HoldsCriticalSection(const CRITICAL_SECTION* section);

// The resource and string tables registered under an instance (resources.cpp).
void RegisterResources(HINSTANCE instance, const WINPLAT_RESOURCE* resources,
                       const WINPLAT_STRING* strings);

// The activation contexts alive, and what one names (activation_contexts.cpp).
std::optional<control::ActivationContext> DescribeActivationContext(HANDLE context);
size_t LiveActivationContexts();

}  // namespace winplat::kernel
