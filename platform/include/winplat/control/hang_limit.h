// How long a test, a tool or a script waits for what only a hang would keep from coming: a slow,
// loaded machine in normal work stays well within it. Every such wait ends as soon as what it
// waits for holds, so the limit costs nothing when all is well.
#pragma once

#include <winplat/control/guard.h>

#include <chrono>

namespace winplat::control {

inline constexpr std::chrono::seconds kHangLimit{60};

// The same limit, for the Windows calls that take milliseconds.
inline constexpr unsigned kHangLimitMs =
    static_cast<unsigned>(std::chrono::milliseconds(kHangLimit).count());

}  // namespace winplat::control
