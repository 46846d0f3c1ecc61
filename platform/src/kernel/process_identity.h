// Which process of the host a record names: its id and the time it started, so that a later
// process given the same id is not taken for it. Records kept in the sandbox name the process
// that wrote them this way, so that another process can tell when the writer has gone.
#pragma once

#include <cstdint>

namespace winplat::kernel {

struct ProcessIdentity {
    uint32_t id = 0;
    uint64_t startTime = 0;  // in the host's clock ticks since it booted
};

ProcessIdentity CurrentProcessIdentity();
// Whether the process is still running; one that has ended but was not yet waited for by its
// parent has ended.
bool IsRunning(const ProcessIdentity& process);

}  // namespace winplat::kernel
