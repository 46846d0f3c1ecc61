// Fault injection for the engine's surface and palette services, with the count of their calls.
#include <array>

#include "engine.h"

namespace winplat::gdi {
namespace {

struct Fault {
    unsigned skip = 0;
    unsigned count = 0;
    unsigned calls = 0;
};

// One slot for each EngineCall value up to DeletePalette; each value is used directly as an index.
constexpr size_t kCalls = static_cast<size_t>(EngineCall::DeletePalette) + 1;
std::array<Fault, kCalls> faults;

}  // namespace

// The call is counted before any fault is checked, so counts include calls with no fault set. With
// skip 2 and count 1, calls one and two succeed, call three fails, and later calls succeed.
bool FaultStrikes(EngineCall call) {
    std::lock_guard lock(EngineMutex());
    Fault& f = faults[static_cast<size_t>(call)];
    ++f.calls;
    if (f.count == 0) return false;
    if (f.skip > 0) {
        --f.skip;
        return false;
    }
    --f.count;
    return true;
}

// Replaces any pending fault for `call` but keeps its call count.
void FailEngineCall(EngineCall call, unsigned skip, unsigned count) {
    std::lock_guard lock(EngineMutex());
    auto& f = faults[static_cast<size_t>(call)];
    f.skip = skip;
    f.count = count;
}

void ClearEngineFaults() {
    std::lock_guard lock(EngineMutex());
    // Value-initialising the array sets skip, count and calls to zero in every slot.
    faults = {};
}

unsigned EngineCallCount(EngineCall call) {
    std::lock_guard lock(EngineMutex());
    return faults[static_cast<size_t>(call)].calls;
}

}  // namespace winplat::gdi
