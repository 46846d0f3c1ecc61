/*
 * Tests a fake clock that replaces the time and tick calls while a FakeClock object lives, and the
 * capture of debug output. A fixed clock moves only through Sleep and Advance, while an advancing
 * one also follows real time. The real clock comes back when the object is destroyed. Debug
 * strings are collected in call order until TakeDebugOutput hands them over and empties the list.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/clock.h>
#include <winplat/control/debug_output.h>

#include <chrono>
#include <thread>

namespace {

using winplat::control::ClockMode;
using winplat::control::FakeClock;

bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek &&
           a.wDay == b.wDay && a.wHour == b.wHour && a.wMinute == b.wMinute &&
           a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

TEST(Clock, AFixedClockMovesOnlyWithSleepAndAdvance) {
    FakeClock clock({2024, 12, 0, 31, 23, 59, 59, 500}, ClockMode::kFixed, 60);
    SYSTEMTIME t;
    GetLocalTime(&t);
    // The constructor was given day of week 0, yet 2 comes back, so the clock works the weekday
    // out from the date.
    EXPECT_TRUE(Same(t, {2024, 12, 2, 31, 23, 59, 59, 500}));  // a Tuesday
    GetSystemTime(&t);
    EXPECT_TRUE(Same(t, {2024, 12, 2, 31, 22, 59, 59, 500}));  // one hour behind
    DWORD ticks = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(GetTickCount(), ticks);
    // 500 ms plus 600 ms carries past the second, and every field rolls over: 23:59:59.500 on 31
    // December 2024 becomes 00:00:00.100 on 1 January 2025.
    Sleep(600);  // returns at once
    GetLocalTime(&t);
    EXPECT_TRUE(Same(t, {2025, 1, 3, 1, 0, 0, 0, 100}));  // into a new year, a Wednesday
    EXPECT_EQ(GetTickCount(), ticks + 600);
    clock.Advance(31 * 24 * 3600 * 1000u);
    clock.Advance(28 * 24 * 3600 * 1000u);
    GetLocalTime(&t);
    EXPECT_EQ(t.wMonth, 3);  // 2025 is no leap year: 59 days after 1 January is 1 March
    EXPECT_EQ(t.wDay, 1);
}

TEST(Clock, LeapDaysAndAnAdvancingClock) {
    FakeClock clock({2024, 2, 0, 28, 12, 0, 0, 0}, ClockMode::kAdvancing);
    // In advancing mode Sleep really waits, so at least 20 ms of real time pass: either the
    // seconds moved on or the milliseconds reached 20.
    Sleep(20);
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wDay, 28);
    EXPECT_TRUE(t.wSecond > 0 || t.wMilliseconds >= 20);
    // 2024 is a leap year, so one day after 28 February is 29 February, not 1 March.
    clock.Advance(24 * 3600 * 1000u);
    GetLocalTime(&t);
    EXPECT_EQ(t.wMonth, 2);
    EXPECT_EQ(t.wDay, 29);
}

TEST(Clock, TheRealClockIsBackAfterwards) {
    { FakeClock clock({1999, 1, 0, 1, 0, 0, 0, 0}); }
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_GE(t.wYear, 2024);
}

TEST(DebugOutput, IsCapturedInOrderAndCleared) {
    // Drains anything left from before, so only the strings below are compared.
    winplat::control::TakeDebugOutput();
    OutputDebugStringA("narrow \xC3\xA9");
    OutputDebugStringW(u"wide");
    // A null string records nothing, so only two entries are expected.
    OutputDebugStringW(nullptr);
    EXPECT_EQ(winplat::control::TakeDebugOutput(),
              (std::vector<std::u16string>{u"narrow \u00e9", u"wide"}));
    EXPECT_TRUE(winplat::control::TakeDebugOutput().empty());
}

}  // namespace
