// A printer of the spooler stand-in whose rendering driver is GdiTestDriver.dll, for the tests
// of the application side.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/gdi.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <string>
#include <vector>

#include "test_driver.h"

namespace gdi_test {

inline constexpr char16_t kPrinter[] = u"Test Printer";

class Printing : public ::testing::Test {
  protected:
    void SetUp() override {
        winplat::control::PrinterSetup setup;
        setup.name = kPrinter;
        setup.driver.name = u"GDI test driver";
        setup.driver.driverPath = driverPath;
        winplat::control::InstallPrinter(setup);
        module = LoadLibraryW(driverPath.c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        winplat::control::ClearEngineFaults();
        FreeLibrary(module);
    }

    template <class F>
    F Export(const char* name) {
        return reinterpret_cast<F>(GetProcAddress(module, name));
    }

    // A printer DC on a page of the configured size.
    HDC Open(const TestDriverConfig& c, const DEVMODEW* devmode = nullptr) {
        config = c;
        Export<TestDriverConfigureFn>("TestDriverConfigure")(&config);
        return CreateDCW(u"WINSPOOL", kPrinter, nullptr, devmode);
    }

    std::string Calls() { return Export<TestDriverCallsFn>("TestDriverCalls")(); }
    void ClearCalls() { Export<TestDriverClearCallsFn>("TestDriverClearCalls")(); }

    // Pixel (x, y) of the last page sent, as 0x00bbggrr.
    uint32_t Pixel(LONG x, LONG y) {
        const BYTE* p =
            Export<TestDriverPageFn>("TestDriverPage")() + 3 * (y * config.pageWidth + x);
        return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    std::vector<BYTE> Page() {
        const BYTE* p = Export<TestDriverPageFn>("TestDriverPage")();
        return std::vector<BYTE>(p, p + 3 * config.pageWidth * config.pageHeight);
    }
    // The page as text: '#' for `ink`, '.' for anything else.
    std::string Picture(uint32_t ink) {
        std::string s;
        for (LONG y = 0; y < config.pageHeight; ++y) {
            for (LONG x = 0; x < config.pageWidth; ++x) s += Pixel(x, y) == ink ? '#' : '.';
            s += '\n';
        }
        return s;
    }

    // StartDocW and StartPage; false when either fails.
    bool Begin(HDC dc) {
        DOCINFOW doc{sizeof(DOCINFOW), u"Card", nullptr, nullptr, 0};
        return StartDocW(dc, &doc) > 0 && StartPage(dc) > 0;
    }
    bool Finish(HDC dc) { return EndPage(dc) > 0 && EndDoc(dc) > 0; }

    winplat::control::Sandbox box;
    std::u16string driverPath =
        winplat::control::InstallModule(XV20P_MODULE_DIR "/GdiTestDriver.dll");
    HMODULE module = nullptr;
    TestDriverConfig config;
};

}  // namespace gdi_test
