/*
 * Tests the thread message queue on the WindowTest fixture. Top and Child make windows, journal
 * records what their procedures received, and answerer supplies the results of sent messages.
 * Posted-message order and filters, WM_QUIT, messages for destroyed windows, TranslateMessage,
 * timers and sends between threads are each checked against that record. PumpUntil runs the
 * calling thread's queue, and both timers and answers to other threads' sends depend on it.
 */
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "window_fixture.h"

namespace user_test {
namespace {

using namespace std::chrono_literals;

// Dispatches the calling thread's messages until `done` holds or the time is up.
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
    // Returns false once the limit passes, so callers fail instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MSG m;
        // PeekMessageW also handles messages sent from other threads, so a thread in this loop
        // answers their sends; with nothing queued it sleeps 1 ms instead of spinning.
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        else
            std::this_thread::sleep_for(1ms);
    }
    return true;
}

using Queues = WindowTest;

TEST_F(Queues, PostedMessagesComeInOrderThroughTheFilters) {
    HWND top = Top();
    HWND a = Child(top, 1);
    HWND other = Top();
    PostMessageW(a, WM_USER + 1, 1, 0);
    PostMessageW(other, WM_USER + 2, 2, 0);
    PostMessageW(top, WM_USER + 3, 3, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 4, 4, 0);
    // The range WM_USER+4 takes the thread message ahead of older ones. After that the open filter
    // takes WM_USER+2, other has nothing left, and WM_USER+3 comes last.
    struct Case {
        HWND window;
        UINT first;
        UINT last;
        UINT expected;
    } cases[] = {
        {top, 0, 0, WM_USER + 1},  // a child's message passes its parent's filter
        {nullptr, WM_USER + 4, WM_USER + 4, WM_USER + 4},
        {nullptr, 0, 0, WM_USER + 2},
        {other, 0, 0, 0},
        {nullptr, 0, 0, WM_USER + 3},
    };
    for (const auto& c : cases) {
        MSG peeked{};
        MSG taken{};
        // PM_NOREMOVE leaves the message in place, so the PM_REMOVE call must take the same one.
        BOOL found = PeekMessageW(&peeked, c.window, c.first, c.last, PM_NOREMOVE);
        EXPECT_EQ(found, c.expected != 0);
        if (!found) continue;
        EXPECT_TRUE(PeekMessageW(&taken, c.window, c.first, c.last, PM_REMOVE));
        EXPECT_EQ(peeked.message, c.expected);
        EXPECT_EQ(taken.message, c.expected);
        DispatchMessageW(&taken);
    }
    auto dispatched = journal.Of({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4});
    std::vector<std::pair<HWND, UINT>> expected{
        {a, WM_USER + 1}, {other, WM_USER + 2}, {top, WM_USER + 3}};
    EXPECT_EQ(dispatched, expected);  // the thread message has no window to go to
    DestroyWindow(top);
    DestroyWindow(other);
}

TEST_F(Queues, QuitEndsTheLoopAfterThePostedMessages) {
    HWND top = Top();
    // WM_QUIT is posted first, yet it is returned only once the queue holds no other posted
    // message.
    PostQuitMessage(3);
    PostMessageW(top, WM_USER, 0, 0);
    MSG m;
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    // GetMessageW returns FALSE for WM_QUIT with the exit code in wParam, and the quit is then
    // used up.
    EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    // A handle that names no window makes GetMessageW return -1.
    EXPECT_EQ(GetMessageW(&m, reinterpret_cast<HWND>(0x1234), 0, 0), -1);
    DestroyWindow(top);
}

TEST_F(Queues, PostedToAWindowDestroyedBeforeDispatch) {
    HWND top = Top();
    PostMessageW(top, WM_USER, 0, 0);
    DestroyWindow(top);
    EXPECT_FALSE(PostMessageW(top, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    MSG m;
    // The message stays queued after its window is gone; dispatching it returns 0 and no procedure
    // sees it.
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageW(&m), 0);
    EXPECT_TRUE(journal.Of({WM_USER}).empty());
}

TEST_F(Queues, KeysBecomeCharacters) {
    HWND top = Top();
    MSG key{top, WM_KEYDOWN, 'Q', 0, 0, {}, 0};
    // The key message itself is never queued; only the WM_CHAR that TranslateMessage posts is.
    // VK_LEFT yields no character.
    EXPECT_TRUE(TranslateMessage(&key));
    key.wParam = VK_LEFT;
    EXPECT_FALSE(TranslateMessage(&key));
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('q'));
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(top);
}

TEST_F(Queues, TimersComeWhenDueAndStopWhenKilled) {
    HWND top = Top();
    // A window timer keeps the id it was given.
    EXPECT_EQ(SetTimer(top, 7, 10, nullptr), 7u);
    ASSERT_TRUE(PumpUntil([&] { return !journal.Of({WM_TIMER}).empty(); }));
    EXPECT_TRUE(KillTimer(top, 7));
    EXPECT_FALSE(KillTimer(top, 7));
    // The callback must be a captureless lambda to convert to TIMERPROC, so its count lives in a
    // static that is reset for each run.
    static std::atomic<int> fired;
    fired = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++fired; });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(PumpUntil([&] { return fired > 0; }));
    EXPECT_TRUE(KillTimer(nullptr, id));
    // A handle that names no window gets 0, which means failure.
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x1234), 1, 10, nullptr), 0u);
    DestroyWindow(top);
}

TEST_F(Queues, SentFromAnotherThreadIsAnsweredOnTheOwnerThread) {
    HWND top = Top();
    DWORD owner = GetCurrentThreadId();
    // Doubles wParam, so the worker's 21 comes back as 42. The send blocks the worker until this
    // thread, pumping below, runs the procedure, and journal records that it ran here.
    answerer = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) return static_cast<LRESULT>(w * 2);
        return std::nullopt;
    };
    std::atomic<bool> done{false};
    DWORD_PTR answer = 0;
    std::thread worker([&] {
        SendMessageTimeoutW(top, WM_USER, 21, 0, SMTO_BLOCK, 5000, &answer);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer, 42u);
    auto seen = journal.Take();
    auto asked =
        std::find_if(seen.begin(), seen.end(), [](auto& s) { return s.message == WM_USER; });
    ASSERT_NE(asked, seen.end());
    EXPECT_EQ(asked->thread, owner);
    DestroyWindow(top);
}

TEST_F(Queues, ASenderAnswersWhatIsSentToItWhileItWaits) {
    HWND mine = Top();
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    // Runs on the thread that owns w. The worker's window sends back to mine while the main thread
    // is still waiting in its own send; that wait answers the inner send with 5, so the outer
    // answer is 6.
    answerer = [&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_USER) return std::nullopt;
        if (w == mine) return 5;
        DWORD_PTR back = 0;  // the worker's window asks the main window back, mid-send
        SendMessageTimeoutW(mine, WM_USER, 0, 0, SMTO_BLOCK, 5000, &back);
        return static_cast<LRESULT>(back + 1);
    };
    std::thread worker([&] {
        theirs = Top(u"worker");
        PumpUntil([&] { return stop.load(); });
        DestroyWindow(theirs);
    });
    // The worker's window must exist before anything is sent to it.
    ASSERT_TRUE(PumpUntil([&] { return theirs.load() != nullptr; }));
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(theirs, WM_USER, 0, 0, SMTO_BLOCK, 5000, &answer));
    EXPECT_EQ(answer, 6u);
    stop = true;
    worker.join();
    DestroyWindow(mine);
}

TEST_F(Queues, AThreadThatDoesNotAnswerTimesOutAndAnEndedThreadsWindowsAreGone) {
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    // Makes a window and never reads its queue, for at most 5 s.
    std::thread worker([&] {
        theirs = Top(u"deaf");
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!stop && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);  // never looks at its queue
    });
    while (!theirs) std::this_thread::sleep_for(1ms);
    DWORD_PTR answer = 7;
    // With nobody answering, the send gives up after 20 ms, returns 0 and sets ERROR_TIMEOUT.
    EXPECT_EQ(SendMessageTimeoutW(theirs, WM_USER, 0, 0, SMTO_BLOCK, 20, &answer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_FALSE(DestroyWindow(theirs));  // not this thread's window
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    stop = true;
    worker.join();
    // Once its thread has ended, the worker's window is gone and SendMessageW to it returns 0.
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(SendMessageW(theirs, WM_USER, 0, 0), 0);
    EXPECT_TRUE(journal.Of({WM_USER}).empty());  // the abandoned message was never handled
}

}  // namespace
}  // namespace user_test
