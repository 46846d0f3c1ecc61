// A stand-in for the common property-sheet library's side of a sheet callback, for calling the
// driver's sheet callbacks one reason at a time: it records what the callback asks of it and
// answers each addition with a new handle, or 0 from a chosen call on.
#pragma once

#include <compstui.h>

#include <vector>

namespace ui_test {

struct HostCall {
    WORD function;
    LPARAM first;
    LPARAM second;
};

class SheetHost {
  public:
    SheetHost();
    // Calls from the nth on (1: the first) fail with 0.
    void FailFrom(int nth) { failFrom_ = nth; }
    // A record for the callback as the library fills it, with the reason set.
    PROPSHEETUI_INFO& Info(WORD reason, LPARAM init);
    const std::vector<HostCall>& Calls() const { return calls_; }
    // Pages handed to the host as property-page handles, released when the host goes.
    ~SheetHost();

  private:
    static LONG_PTR CALLBACK Function(HANDLE host, WORD function, LPARAM first, LPARAM second);
    PROPSHEETUI_INFO info_{};
    std::vector<HostCall> calls_;
    int failFrom_ = 0;
};

}  // namespace ui_test
