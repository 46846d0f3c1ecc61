// The clock for tests: GetLocalTime, GetSystemTime, GetTickCount and Sleep on a fake time.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

namespace winplat::control {

enum class ClockMode {
    kFixed,      // time stands still; only Sleep and AdvanceClock move it (Sleep returns at once)
    kAdvancing,  // time runs on from the set moment with the real clock
};

// Sets the local time (its day of the week is ignored); the system time is the local time
// minus `utcOffsetMinutes`.
void SetFakeClock(const SYSTEMTIME& localTime, ClockMode mode = ClockMode::kFixed,
                  int utcOffsetMinutes = 0) WINPLAT_VISIBLE;
void AdvanceClock(DWORD milliseconds) WINPLAT_VISIBLE;
void UseRealClock() WINPLAT_VISIBLE;

// A fake clock for the lifetime of the object.
class FakeClock {
  public:
    explicit FakeClock(const SYSTEMTIME& localTime, ClockMode mode = ClockMode::kFixed,
                       int utcOffsetMinutes = 0) {
        SetFakeClock(localTime, mode, utcOffsetMinutes);
    }
    ~FakeClock() { UseRealClock(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    void Advance(DWORD milliseconds) { AdvanceClock(milliseconds); }
};

}  // namespace winplat::control
