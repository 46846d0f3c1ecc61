// A test window class whose procedure records the messages it gets (and answers a few as a
// test tells it), and the fixture that registers it and checks that a test leaves no window
// behind.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace user_test {

struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

// The messages the recording procedure saw, in order.
class Journal {
  public:
    void Add(const Seen& s);
    std::vector<Seen> Take();
    // The messages of the given kinds only, as (window, message) pairs.
    std::vector<std::pair<HWND, UINT>> Of(std::initializer_list<UINT> kinds);

  private:
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

// Answers a message instead of DefWindowProcW when it returns a value.
using Answerer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class WindowTest : public ::testing::Test {
  public:
    // What the recording procedure saw, and what it answers instead of DefWindowProcW.
    static Journal journal;
    static Answerer answerer;

  protected:
    static constexpr LPCWSTR kClass = u"RecordingWindow";
    static constexpr LPCSTR kAnsiClass = "RecordingWindowA";

    void SetUp() override;
    void TearDown() override;

    HWND Top(LPCWSTR text = u"top", DWORD style = WS_OVERLAPPEDWINDOW);
    HWND Child(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE);
};

}  // namespace user_test
