// The user-interface driver as the spooler and applications meet it: the built module installed
// as the configuration file of a printer in a fresh sandbox, loaded and bound by name. The
// fixture of the user-interface driver's tests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <JobDevmode.h>
#include <UiDriverEntryPoints.h>

#include <functional>
#include <vector>

namespace ui_test {

inline constexpr char16_t kPrinter[] = u"Brelk XV20P";

// The default settings record with a test's changes, its public part rebuilt: an application's
// DEVMODE of this driver.
JobDevmode Devmode(const std::function<void(JobDevmode&)>& change = {});

std::vector<BYTE> Bytes(const void* from, size_t size);

class UiDriver : public ::testing::Test {
  protected:
    UiDriver();
    ~UiDriver() override;

    // Installs the printer afresh with `change` applied to its setup, and `stored` (when given)
    // as its stored settings: its default DEVMODE and its "Private DevMode".
    void Install(const std::function<void(winplat::control::PrinterSetup&)>& change = {},
                 const JobDevmode* stored = nullptr);
    // A handle of the printer with the caller's default access, closed with the fixture.
    HANDLE Printer();

    winplat::control::Sandbox box;
    std::u16string modulePath;  // the module's Windows path in the driver directory
    HMODULE module = nullptr;
    UiDriverEntryPoints api{};

  private:
    HANDLE printer_ = nullptr;
};

}  // namespace ui_test
