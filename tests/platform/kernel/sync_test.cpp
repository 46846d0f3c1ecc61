/*
 * Tests the platform's Win32 synchronization: events, waits on several handles, mutexes, critical
 * sections and threads. OnOtherThread runs a callable on a CreateThread thread, so that mutex
 * ownership can be tested from a thread that does not hold the mutex. Other tests check that a
 * thread's handle is signalled only after its thread_local objects are destroyed, and that a wait
 * returns only after the host thread is gone, as counted by HostThreads.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/hang_limit.h>
#include <winplat/control/sandbox.h>

#include <atomic>

#include "host_threads.h"

namespace {

// Runs `body` on a thread made by CreateThread and waits for it.
template <typename F>
DWORD OnOtherThread(F body) {
    struct Call {
        // Casts the parameter back to F and calls it; the result becomes the thread's exit code.
        static DWORD WINAPI Run(LPVOID p) { return (*static_cast<F*>(p))(); }
    };
    // The thread reads `body` in this frame. That frame outlives the thread, because the wait
    // below has no timeout.
    HANDLE thread = CreateThread(nullptr, 0, Call::Run, &body, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    // Read after the wait, so the code is the callable's result and not STILL_ACTIVE.
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
}

TEST(Events, ManualResetStaysSignalledAndAutoResetReleasesOneWait) {
    // The manual event starts unset and the automatic one starts set.
    HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    // A manual-reset event stays set however many waits succeed.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 10), static_cast<DWORD>(WAIT_TIMEOUT));

    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);  // initially set
    // The successful wait above reset the automatic event.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(manual);
    CloseHandle(automatic);
}

TEST(Events, AnotherThreadWakesAWaiter) {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Lives on this test's stack; the worker is awaited before the test returns.
    struct Pair {
        HANDLE go, done;
    } pair{go, done};
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* pair = static_cast<Pair*>(p);
            if (WaitForSingleObject(pair->go, INFINITE) != WAIT_OBJECT_0) return 1;
            SetEvent(pair->done);
            return 7;
        },
        &pair, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    // Checked before `go` is set, so the worker can only be waiting.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));  // it waits for `go`
    EXPECT_EQ(WaitForSingleObject(done, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(go);
    // `done` is auto-reset, and this wait consumes it.
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 7u);
    for (HANDLE h : {worker, go, done}) EXPECT_TRUE(CloseHandle(h));
}

// A thread's handle is signalled only once its thread-local objects are destroyed, so that a
// thread that waited for it may unload the module that ran it or end the process: here the
// thread's object waits, when it is destroyed, until the test has seen the handle unsignalled.
struct Lingering {
    // Static, because the thread_local object is built with no arguments and can reach the test
    // only this way.
    static inline HANDLE reached = nullptr;
    static inline HANDLE leave = nullptr;
    static inline std::atomic<bool> gone{false};
    ~Lingering() {
        SetEvent(reached);
        // The wait is bounded so that a failing test still ends.
        WaitForSingleObject(leave, 120000);
        // Set after the wait, so the test can tell whether the destructor finished before the
        // handle was signalled.
        gone = true;
    }
};

TEST(Threads, AThreadEndsAfterItsThreadLocalObjects) {
    Lingering::reached = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Lingering::leave = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            // Built on first use and destroyed as the thread exits, after its return value is
            // known.
            thread_local Lingering lingering;
            return 3;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(WaitForSingleObject(Lingering::reached, 120000), WAIT_OBJECT_0);
    // The destructor has started but not finished, so the handle must still be unsignalled.
    EXPECT_EQ(WaitForSingleObject(worker, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(Lingering::leave);
    EXPECT_EQ(WaitForSingleObject(worker, 120000), WAIT_OBJECT_0);
    EXPECT_TRUE(Lingering::gone);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 3u);
    for (HANDLE h : {worker, Lingering::reached, Lingering::leave}) EXPECT_TRUE(CloseHandle(h));
}

// A wait that a thread's end satisfies returns once its host thread is gone too, as a Windows
// thread is gone when its handle is signalled: the waiter that counts the process's threads
// then finds none of the threads it waited for.
TEST(Threads, AWaitForAThreadReturnsOnceItsHostThreadIsGone) {
    // A failed ASSERT in this lambda returns only from the lambda.
    const auto runOne = [] {
        HANDLE worker = CreateThread(
            nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
        ASSERT_NE(worker, nullptr);
        ASSERT_EQ(WaitForSingleObject(worker, winplat::control::kHangLimitMs), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(worker));
    };
    runOne();  // ThreadSanitizer starts a thread of its own with the process's second one
    const size_t before = HostThreads();
    for (int i = 0; i < 200; ++i) {
        runOne();
        // Any thread left over means the wait returned before its host thread had ended.
        ASSERT_EQ(HostThreads(), before) << "after thread " << i;
    }
}

TEST(Waits, AnyAllAndTimeOuts) {
    HANDLE e[3];
    for (auto& h : e) h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(e[2]);
    // Any-wait returns WAIT_OBJECT_0 plus the index of the set handle.
    EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 2);
    // Wait-all times out while any of the three is unset.
    EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(e[0]);
    EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0);  // the lowest index
    SetEvent(e[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_OBJECT_0);

    // Wait-all takes nothing until it can take everything.
    HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    ResetEvent(e[1]);
    HANDLE pair[] = {automatic, e[1]};
    // `automatic` is set but e[1] is not, so wait-all fails. The next line shows that it did not
    // consume automatic's signal.
    EXPECT_EQ(WaitForMultipleObjects(2, pair, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);

    HANDLE closed = e[2];
    CloseHandle(closed);
    // The closed handle is rejected with ERROR_INVALID_HANDLE.
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A count of 0 is rejected.
    EXPECT_EQ(WaitForMultipleObjects(0, e, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    for (HANDLE h : {e[0], e[1], automatic}) CloseHandle(h);
}

TEST(Mutexes, OwnedRecursivelyByOneThread) {
    HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
    // The creator already owns the mutex, so this wait raises its count to 2.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // owned twice now
    EXPECT_EQ(OnOtherThread([m] { return WaitForSingleObject(m, 0); }), WAIT_TIMEOUT);
    // Only the owner may release the mutex.
    EXPECT_EQ(OnOtherThread([m]() -> DWORD { return ReleaseMutex(m) ? 0 : GetLastError(); }),
              static_cast<DWORD>(ERROR_NOT_OWNER));
    // The count drops from 2 to 1, so the mutex is still owned.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(OnOtherThread([m] { return WaitForSingleObject(m, 0); }), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(m));
    // Releasing once more than it was acquired fails.
    EXPECT_FALSE(ReleaseMutex(m));
    // The mutex is now free, so another thread takes it and releases it again.
    EXPECT_EQ(OnOtherThread([m]() -> DWORD {
                  DWORD r = WaitForSingleObject(m, 0);
                  ReleaseMutex(m);
                  return r;
              }),
              WAIT_OBJECT_0);
    CloseHandle(m);
}

TEST(Mutexes, NamedOnesAreSharedWhileTheyHaveHandles) {
    winplat::control::Sandbox box;  // where names are shown to other processes
    // A new name reports ERROR_SUCCESS; a second create of the same name reports
    // ERROR_ALREADY_EXISTS and gives a distinct handle.
    HANDLE first = CreateMutexW(nullptr, TRUE, u"Local\\KvSetupRunning");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateMutexW(nullptr, TRUE, u"Local\\KvSetupRunning");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_NE(first, second);
    // The other thread cannot take the mutex through `second`, because this thread still owns it
    // through `first`.
    EXPECT_EQ(OnOtherThread([second] { return WaitForSingleObject(second, 0); }), WAIT_TIMEOUT);
    HANDLE other = CreateMutexW(nullptr, FALSE, u"local\\kvsetuprunning");  // names keep case
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The name belongs to a mutex, so an event cannot be created under it.
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, u"Local\\KvSetupRunning"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    ReleaseMutex(first);
    for (HANDLE h : {first, second, other}) CloseHandle(h);
    // With every handle closed, the name is new again.
    HANDLE again = CreateMutexW(nullptr, FALSE, u"Local\\KvSetupRunning");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // the name went with it
    CloseHandle(again);
}

TEST(Threads, IdsAndBadRequests) {
    DWORD created = 0;
    struct Seen {
        std::atomic<DWORD> id{0};
    } seen;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            static_cast<Seen*>(p)->id = GetCurrentThreadId();
            return 0;
        },
        &seen, 0, &created);
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_EQ(seen.id.load(), created);
    EXPECT_NE(created, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    // A null start routine is rejected.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CriticalSections, AreRecursiveAndExclusive) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // Two entries by the same thread are counted in RecursionCount.
    EXPECT_EQ(cs.RecursionCount, 2);
    std::atomic<bool> entered{false};
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Args {
        CRITICAL_SECTION* cs;
        std::atomic<bool>* entered;
        HANDLE ready;
    } args{&cs, &entered, ready};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            // Set before entering, so the test knows the thread is about to block.
            SetEvent(a->ready);
            EnterCriticalSection(a->cs);
            *a->entered = true;
            LeaveCriticalSection(a->cs);
            return 0;
        },
        &args, 0, nullptr);
    WaitForSingleObject(ready, INFINITE);
    // The 20 ms timeout shows the thread is blocked on the section.
    EXPECT_EQ(WaitForSingleObject(t, 20), static_cast<DWORD>(WAIT_TIMEOUT));  // it is kept out
    EXPECT_FALSE(entered);
    LeaveCriticalSection(&cs);
    // One leave is not enough after two entries.
    EXPECT_EQ(WaitForSingleObject(t, 20), static_cast<DWORD>(WAIT_TIMEOUT));  // still held once
    LeaveCriticalSection(&cs);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(entered);
    CloseHandle(t);
    CloseHandle(ready);
    DeleteCriticalSection(&cs);
}

}  // namespace
