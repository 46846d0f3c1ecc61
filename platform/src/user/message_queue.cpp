// Per-thread message queues, cross-thread sends and the taking of the next message.
#include "message_queue.h"

#include <algorithm>
#include <map>
#include <set>

#include "delivery.h"
#include "painting.h"
#include "window_table.h"

namespace winplat::user {
namespace {

using Clock = std::chrono::steady_clock;

// Guards only the queues map; each Queue's contents are guarded by its own mutex.
std::mutex queuesMutex;
// Maps a thread id to its queue. shared_ptr lets senders keep a queue alive after it leaves the
// map.
std::map<DWORD, std::shared_ptr<Queue>> queues;

// Closes the thread's queue when the thread ends: senders still waiting get 0, and the
// thread's windows go with it, as they do in Windows.
void CloseQueue(const std::shared_ptr<Queue>& queue) {
    {
        std::lock_guard lock(queuesMutex);
        // Removed from the map first, so QueueOfThread stops finding it. Setting open to false
        // then makes PostToQueue and SendToThread refuse it.
        queues.erase(queue->thread);
    }
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(queue->mutex);
        queue->open = false;
        // Takes the pending sends under the queue's lock. Each sender is then woken under its own
        // lock with done set and result still 0.
        pending.swap(queue->sent);
    }
    for (auto& s : pending) {
        std::lock_guard lock(s->sender->mutex);
        s->done = true;
        s->sender->wake.notify_all();
    }
    auto windows = LockWindows();
    for (HWND w : WindowsOfThreadLocked(queue->thread)) RemoveWindowLocked(w);
}

// Its thread_local instance is destroyed when the thread ends, which closes a queue the thread
// made.
struct QueueHolder {
    std::shared_ptr<Queue> queue;
    ~QueueHolder() {
        if (queue) CloseQueue(queue);
    }
};
thread_local QueueHolder holder;

void Answer(const std::shared_ptr<SentMessage>& s, Queue& own) {
    // Counted around the call so InSendMessage is true inside it, including nested answers.
    ++own.handlingSent;
    LRESULT result = CallOwnProcedure(s->window, s->message, s->wParam, s->lParam, s->ansi);
    --own.handlingSent;
    // done and result are set under the sender's mutex, the lock the sender checks them under, so
    // the wake-up cannot be missed.
    std::lock_guard lock(s->sender->mutex);
    s->result = result;
    s->done = true;
    s->sender->wake.notify_all();
}

// The windows a filter admits: its window and that window's descendants.
std::set<HWND> Admitted(HWND window) {
    // Walks the window and its descendants with an explicit stack. A null filter window gives an
    // empty set, which Matches then does not consult.
    std::set<HWND> admitted;
    if (!window) return admitted;
    auto lock = LockWindows();
    std::vector<HWND> todo{window};
    while (!todo.empty()) {
        HWND w = todo.back();
        todo.pop_back();
        admitted.insert(w);
        if (Window* found = FindWindowLocked(w))
            todo.insert(todo.end(), found->children.begin(), found->children.end());
    }
    return admitted;
}

bool Matches(const MSG& m, const Filter& f, const std::set<HWND>& admitted) {
    // A filter of 0 and 0 takes every message; otherwise the range first..last is inclusive.
    if (f.window && !admitted.count(m.hwnd)) return false;
    if (f.first == 0 && f.last == 0) return true;
    return m.message >= f.first && m.message <= f.last;
}

MSG Stamp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    return m;
}

}  // namespace

Queue& CurrentQueue() {
    // Made and registered on the thread's first call; the holder then closes it at thread exit.
    if (!holder.queue) {
        holder.queue = std::make_shared<Queue>();
        holder.queue->thread = GetCurrentThreadId();
        std::lock_guard lock(queuesMutex);
        queues[holder.queue->thread] = holder.queue;
    }
    return *holder.queue;
}

std::shared_ptr<Queue> QueueOfThread(DWORD thread) {
    std::lock_guard lock(queuesMutex);
    auto found = queues.find(thread);
    return found == queues.end() ? nullptr : found->second;
}

bool AnswerSentMessages() {
    Queue& own = CurrentQueue();
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> next;
        {
            std::lock_guard lock(own.mutex);
            // Skips messages whose senders gave up. started is set under this queue's lock, the
            // same lock SendToThread checks it under.
            while (!own.sent.empty() && !next) {
                next = own.sent.front();
                own.sent.pop_front();
                if (next->abandoned) next = nullptr;
            }
            if (!next) return any;
            next->started = true;
        }
        Answer(next, own);
        any = true;
    }
}

std::optional<LRESULT> SendToThread(Queue& target, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam, bool ansi,
                                    std::optional<Clock::time_point> deadline) {
    // Makes sure the caller has a queue: the SentMessage names it so the receiver can wake the
    // sender.
    CurrentQueue();
    auto s = std::make_shared<SentMessage>();
    *s = SentMessage{window, message, wParam, lParam, ansi, holder.queue};
    {
        std::lock_guard lock(target.mutex);
        // A closed target answers 0 at once.
        if (!target.open) return 0;
        target.sent.push_back(s);
        target.wake.notify_all();
    }
    Queue& own = *holder.queue;
    for (;;) {
        // Answering the caller's own incoming sends on each pass lets two threads that send to
        // each other both finish.
        AnswerSentMessages();
        std::unique_lock lock(own.mutex);
        if (s->done) return s->result;
        // A send arrived while this thread was answering, so it is answered before waiting.
        if (!own.sent.empty()) continue;
        if (!deadline) {
            own.wake.wait(lock);
            continue;
        }
        // On timeout, started is read under the target's lock. Either the receiver has not taken
        // the message, which is marked abandoned and skipped later, or it has, and the sender
        // waits on with no deadline.
        if (own.wake.wait_until(lock, *deadline) != std::cv_status::timeout) continue;
        lock.unlock();
        std::lock_guard targetLock(target.mutex);
        if (!s->started) {
            s->abandoned = true;
            return std::nullopt;
        }
        deadline.reset();  // already in the receiver's hands, which uses the sender's data
    }
}

bool PostToQueue(Queue& target, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(target.mutex);
    if (!target.open) return false;
    // Stamp records the post time. Posted messages are kept in order and taken first-match.
    target.posted.push_back(Stamp(window, message, wParam, lParam));
    target.wake.notify_all();
    return true;
}

bool NextMessage(MSG& message, const Filter& filter, bool remove, bool wait) {
    Queue& own = CurrentQueue();
    // Computed once per call, so windows created during the wait are not admitted.
    std::set<HWND> admitted = Admitted(filter.window);
    for (;;) {
        AnswerSentMessages();
        std::unique_lock lock(own.mutex);
        // Sent messages are answered before any posted message is looked at.
        if (!own.sent.empty()) continue;
        auto posted = std::find_if(own.posted.begin(), own.posted.end(),
                                   [&](const MSG& m) { return Matches(m, filter, admitted); });
        if (posted != own.posted.end()) {
            message = *posted;
            if (remove) own.posted.erase(posted);
            return true;
        }
        // The quit request is only seen after every matching posted message. Peeking without
        // remove leaves it set.
        if (own.quit) {
            message = Stamp(nullptr, WM_QUIT, static_cast<WPARAM>(own.quitCode), 0);
            if (remove) own.quit = false;
            return true;
        }
        // WM_PAINT is only made when the filter range covers it; a last of 0 counts as covering
        // it.
        if (filter.first <= WM_PAINT && (WM_PAINT <= filter.last || filter.last == 0)) {
            auto windows = LockWindows();
            HWND dirty = NextToPaintLocked(
                own.thread, [&](HWND h) { return !filter.window || admitted.count(h) > 0; });
            if (dirty) {
                message = Stamp(dirty, WM_PAINT, 0, 0);
                return true;  // stays due until the window is painted
            }
        }
        auto now = Clock::now();
        std::optional<Clock::time_point> nextDue;
        // A due timer is returned. With remove, its next due time is now plus its interval;
        // otherwise the earliest due time bounds the wait. lParam carries the timer procedure for
        // Dispatch.
        for (auto& t : own.timers) {
            MSG m = Stamp(t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.procedure));
            if (!Matches(m, filter, admitted)) continue;
            if (t.due <= now) {
                message = m;
                if (remove) t.due = now + t.elapse;
                return true;
            }
            if (!nextDue || t.due < *nextDue) nextDue = t.due;
        }
        if (!wait) return false;
        // Sleeps until a post, send or quit wakes it, or until the next timer is due.
        if (nextDue)
            own.wake.wait_until(lock, *nextDue);
        else
            own.wake.wait(lock);
    }
}

}  // namespace winplat::user
