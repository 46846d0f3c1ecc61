// The clock: the host's real time, or a fake time that tests set.
#include <windows.h>
#include <winplat/control/clock.h>

#include <time.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "state.h"

namespace {

using winplat::control::ClockMode;

// While active is false, every reading comes from the host. offsetMs is local time minus UTC.
// ticks is the base for GetTickCount. setAt marks when the fake time was set, from which running
// modes add real elapsed time.
struct FakeTime {
    bool active = false;
    ClockMode mode = ClockMode::kFixed;
    int64_t localMs = 0;  // milliseconds since 1970-01-01 00:00 local time, at `setAt`
    int64_t offsetMs = 0;
    uint32_t ticks = 0;
    std::chrono::steady_clock::time_point setAt;
};

// Every reader and writer of fake takes clockMutex, and FakeElapsedMs relies on its caller holding
// it.
std::mutex clockMutex;
FakeTime fake;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Moving January and February into the year before makes March the first month, so the leap
    // day falls at the end of the year. Tracing 1970-01-01: y=1969, era=4, yoe=369, doy=306,
    // doe=135080, and 4*146097+135080-719468 gives 0.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    auto yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

SYSTEMTIME FromMilliseconds(int64_t ms) {
    // This is floor division for times before 1970. For ms=-1, days is -1 and inDay is 86399999,
    // which is 1969-12-31 23:59:59.999.
    int64_t days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    int64_t inDay = ms - days * 86400000;
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    auto doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    // days%7 can be as low as -6, and adding 11 keeps the sum positive. days=0 gives 4, where 0 is
    // Sunday.
    t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.wHour = static_cast<WORD>(inDay / 3600000);
    t.wMinute = static_cast<WORD>(inDay / 60000 % 60);
    t.wSecond = static_cast<WORD>(inDay / 1000 % 60);
    t.wMilliseconds = static_cast<WORD>(inDay % 1000);
    return t;
}

// A fixed clock moves only through Sleep and AdvanceClock. Other modes add the real time passed
// since setAt on top of localMs and ticks.
int64_t FakeElapsedMs() {
    if (fake.mode == ClockMode::kFixed) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 fake.setAt)
        .count();
}

// localtime_r uses the host's time zone; only the fake clock uses offsetMs.
SYSTEMTIME RealTime(bool local) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm parts;
    if (local)
        localtime_r(&now.tv_sec, &parts);
    else
        gmtime_r(&now.tv_sec, &parts);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(parts.tm_year + 1900);
    t.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    t.wDay = static_cast<WORD>(parts.tm_mday);
    t.wHour = static_cast<WORD>(parts.tm_hour);
    t.wMinute = static_cast<WORD>(parts.tm_min);
    t.wSecond = static_cast<WORD>(parts.tm_sec);
    t.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
    return t;
}

}  // namespace

WINPLAT_API void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    if (!lpSystemTime) return;
    std::lock_guard lock(clockMutex);
    *lpSystemTime = fake.active ? FromMilliseconds(fake.localMs + FakeElapsedMs()) : RealTime(true);
}

WINPLAT_API void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    if (!lpSystemTime) return;
    std::lock_guard lock(clockMutex);
    *lpSystemTime = fake.active ? FromMilliseconds(fake.localMs - fake.offsetMs + FakeElapsedMs())
                                : RealTime(false);
}

WINPLAT_API DWORD WINAPI GetTickCount(void) {
    std::lock_guard lock(clockMutex);
    // The sum wraps modulo 2^32, as a Windows tick count does. The fake count starts at 0x10000 on
    // each SetFakeClock.
    if (fake.active) return fake.ticks + static_cast<uint32_t>(FakeElapsedMs());
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Host monotonic milliseconds, cut to 32 bits by the cast, so the value wraps as well.
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000 +
                              static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

// On a fixed fake clock Sleep moves the time on and returns at once (after letting other
// threads run), so tests never wait.
WINPLAT_API void WINAPI Sleep(DWORD dwMilliseconds) {
    {
        std::lock_guard lock(clockMutex);
        // Only a fixed fake clock skips the wait. A running fake clock sleeps for real, because
        // its time moves with the steady clock.
        if (fake.active && fake.mode == ClockMode::kFixed) {
            fake.localMs += dwMilliseconds;
            fake.ticks += dwMilliseconds;
            dwMilliseconds = 0;
        }
    }
    // A zero wait, whether asked for or set above, only yields the thread.
    if (dwMilliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace winplat::kernel {

void SetFakeClock(const SYSTEMTIME& localTime, ClockMode mode, int utcOffsetMinutes) {
    std::lock_guard lock(clockMutex);
    fake.active = true;
    fake.mode = mode;
    // For example, 1970-01-02 01:00:00.000 gives 86400000 + 3600000 = 90000000.
    fake.localMs = DaysFromCivil(localTime.wYear, localTime.wMonth, localTime.wDay) * 86400000 +
                   localTime.wHour * 3600000LL + localTime.wMinute * 60000LL +
                   localTime.wSecond * 1000LL + localTime.wMilliseconds;
    fake.offsetMs = utcOffsetMinutes * 60000LL;
    // Each SetFakeClock restarts ticks at 0x10000, whatever earlier Sleep or AdvanceClock calls
    // added.
    fake.ticks = 0x10000;
    fake.setAt = std::chrono::steady_clock::now();
}

void AdvanceClock(DWORD milliseconds) {
    std::lock_guard lock(clockMutex);
    // While the fake clock is inactive, nothing reads these fields, and the next SetFakeClock
    // overwrites both.
    fake.localMs += milliseconds;
    fake.ticks += milliseconds;
}

void UseRealClock() {
    std::lock_guard lock(clockMutex);
    // Back to the defaults, with active false, so the host clock is read again.
    fake = FakeTime{};
}

}  // namespace winplat::kernel
