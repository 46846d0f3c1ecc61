// Fault injection for the engine's surface and palette services.
#include <array>

#include "engine.h"

namespace winplat::gdi {
namespace {

struct Fault {
    unsigned skip = 0;
    unsigned count = 0;
    unsigned calls = 0;
};

constexpr size_t kCalls = static_cast<size_t>(control::EngineCall::DeletePalette) + 1;
std::array<Fault, kCalls> faults;

}  // namespace

bool FaultStrikes(control::EngineCall call) {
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

}  // namespace winplat::gdi

namespace winplat::control {

void FailEngineCall(EngineCall call, unsigned skip, unsigned count) {
    std::lock_guard lock(gdi::EngineMutex());
    auto& f = gdi::faults[static_cast<size_t>(call)];
    f.skip = skip;
    f.count = count;
}

void ClearEngineFaults() {
    std::lock_guard lock(gdi::EngineMutex());
    gdi::faults = {};
}

unsigned EngineCallCount(EngineCall call) {
    std::lock_guard lock(gdi::EngineMutex());
    return gdi::faults[static_cast<size_t>(call)].calls;
}

}  // namespace winplat::control
