// The message queue of a thread: messages posted to it and to its windows, messages sent to
// its windows from other threads, its timers, its quit request, and the focus and active
// window, which Windows keeps per thread too. A queue is made at a thread's first use and
// closed when the thread ends: messages sent to it then are answered 0.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace winplat::user {

struct Queue;

// A message sent from another thread, waiting for its answer.
struct SentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool ansi;  // the sender's text width
    std::shared_ptr<Queue> sender;
    bool started = false;  // guarded by the receiver's lock
    bool abandoned = false;
    bool done = false;  // guarded by the sender's lock
    LRESULT result = 0;
};

struct Timer {
    HWND window;
    UINT_PTR id;
    std::chrono::milliseconds elapse;
    TIMERPROC procedure;
    std::chrono::steady_clock::time_point due;
};

struct Queue {
    DWORD thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    bool open = true;
    int handlingSent = 0;  // how deep the thread is in answering sent messages
    // The thread's focus and active window, used by the thread alone.
    HWND focus = nullptr;
    HWND active = nullptr;
};

// The calling thread's queue, made at its first use.
Queue& CurrentQueue();
// The queue of a thread, or nullptr when the thread has none (or has ended).
std::shared_ptr<Queue> QueueOfThread(DWORD thread);

// Sends a message to a window of another thread and waits for the answer, answering messages
// sent to the calling thread meanwhile. Without an answer by the deadline, nullopt; a message
// the receiver already started is still waited for, since it works on the sender's buffers.
std::optional<LRESULT> SendToThread(Queue& target, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam, bool ansi,
                                    std::optional<std::chrono::steady_clock::time_point> deadline);

// Posts a message to a queue; false when the queue is closed.
bool PostToQueue(Queue& target, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Answers the messages other threads sent to the calling thread; true when there were any.
bool AnswerSentMessages();

struct Filter {
    HWND window;  // that window and its children; nullptr: every message of the thread
    UINT first;
    UINT last;  // 0 and 0: every message
};
// Takes (or, without `remove`, looks at) the next message of the calling thread's queue for
// the filter: posted messages, then the quit request, then WM_PAINT for a window with something
// to paint, then due timers. With `wait`, waits for one, answering sent messages meanwhile.
// False when there is none (without `wait`).
bool NextMessage(MSG& message, const Filter& filter, bool remove, bool wait);

}  // namespace winplat::user
