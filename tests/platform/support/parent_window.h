// A top-level window of a test's own procedure, to hold the controls a test makes: its class
// and the window live as long as the object, which checks at its end that no window is left.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/windows.h>

namespace user_test {

class ParentWindow {
  public:
    explicit ParentWindow(WNDPROC procedure) {
        WNDCLASSW c{};
        c.lpfnWndProc = procedure;
        c.lpszClassName = kClass;
        RegisterClassW(&c);
        window_ = CreateWindowExW(0, kClass, u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~ParentWindow() {
        DestroyWindow(window_);
        UnregisterClassW(kClass, nullptr);
        EXPECT_TRUE(winplat::control::LiveWindows().empty());
    }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND Handle() const { return window_; }
    // A visible child control of a class, with an id and more styles.
    HWND Make(LPCWSTR className, int id, DWORD style = 0) const {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 150,
                               window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                               nullptr);
    }

  private:
    static constexpr LPCWSTR kClass = u"TestParent";
    HWND window_;
};

}  // namespace user_test
