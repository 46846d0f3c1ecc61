// A printer with the simulated printer behind its language monitor, in a fresh sandbox: the
// fixture of the status link's tests. The printer's state is changed through `Change` and read
// back through `State`, as a second process would see it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <SimulatedPrinter.h>

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

inline constexpr char16_t kMonitoredPrinter[] = u"Brelk XV20P";
inline constexpr char16_t kPort[] = u"USB001";

class SimulatedPrinterTest : public ::testing::Test {
  protected:
    SimulatedPrinterTest();

    monitor::SimulatedPrinter State() const;
    void Change(const std::function<void(monitor::SimulatedPrinter&)>& change);
    // The value names the printer was asked since the last call, oldest first.
    std::vector<std::u16string> TakeQueries();

    winplat::control::Sandbox box;
};

}  // namespace ui_test
