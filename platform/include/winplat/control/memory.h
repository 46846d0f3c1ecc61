// Global and local memory for tests: the blocks still allocated, and allocations made to fail.
#pragma once

#include <winplat/control/guard.h>

#include <windef.h>

#include <cstddef>

namespace winplat::control {

// How many GlobalAlloc and LocalAlloc blocks are allocated and not yet freed.
size_t LiveMemoryBlocks() WINPLAT_VISIBLE;
// How many GlobalAlloc and LocalAlloc calls this process has made, failed ones included: a test
// counts the allocations of a job to make each of them fail in turn.
size_t AllocationCalls() WINPLAT_VISIBLE;

// Makes the nth GlobalAlloc or LocalAlloc from now fail (1: the next one), or every one with
// kEveryAllocation; 0 lets them all succeed again.
inline constexpr int kEveryAllocation = -1;
void FailAllocation(int nth) WINPLAT_VISIBLE;

// FailAllocation for the lifetime of the object.
class AllocationFailure {
  public:
    explicit AllocationFailure(int nth) { FailAllocation(nth); }
    ~AllocationFailure() { FailAllocation(0); }
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
};

}  // namespace winplat::control
