// The print host's printer in a sandbox that an older print host set up: a printer record
// without the user-interface driver is installed again, after which the driver answers.
#include <gtest/gtest.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winspool.h>

#include "PrinterInstall.h"

namespace printhost {
namespace {

LONG DevmodeSize() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(u"Brelk XV20P"), &printer, nullptr)) return -2;
    const LONG size = DocumentPropertiesW(nullptr, printer, const_cast<LPWSTR>(u"Brelk XV20P"),
                                          nullptr, nullptr, 0);
    ClosePrinter(printer);
    return size;
}

TEST(PrinterInstall, APrinterRecordWithoutTheUserInterfaceDriverIsInstalledAgain) {
    winplat::control::Sandbox box;
    winplat::control::PrinterSetup older;
    older.name = u"Brelk XV20P";
    older.driver.name = u"Brelk XV20P";
    winplat::control::InstallDriverFiles(older, XV20P_MODULE_DIR, {"GD7XV20P.dll"});
    winplat::control::InstallPrinter(older);
    ASSERT_LT(DevmodeSize(), 0);

    EXPECT_EQ(EnsurePrinterInstalled(XV20P_MODULE_DIR), Installation::Refreshed);
    EXPECT_GT(DevmodeSize(), 0);
    EXPECT_EQ(EnsurePrinterInstalled(XV20P_MODULE_DIR), Installation::Current);
}

}  // namespace
}  // namespace printhost
