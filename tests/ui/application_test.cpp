// The application's and the spooler's calls of the printer's user-interface driver, each loading
// the driver from the printer's driver record.
#include <winplat/control/ui_driver_calls.h>

#include <DevmodeMerge.h>

#include "ui_driver.h"

namespace ui_test {
namespace {

using Application = UiDriver;

// Size in bytes of this driver's whole DEVMODE, public part plus private part, as
// DocumentPropertiesW reports it when asked for a size; it equals DC_SIZE 220 plus DC_EXTRA 5836
// in the capability table.
constexpr LONG kDevmodeBytes = 6056;

// DC_COPIES answers 30 whether or not a port is given; the 64-character buffer holds exactly one
// paper-name entry, so the count 1 comes with it; index 0, an unknown printer and a null device
// each answer -1.
TEST_F(Application, DeviceCapabilitiesAsksThePrintersDriver) {
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, u"USB001", DC_COPIES, nullptr, nullptr), 30);
    WCHAR names[64] = {};
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, nullptr, DC_PAPERNAMES, names, nullptr), 1);
    EXPECT_EQ(std::u16string(names), u"140x88mm");
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, nullptr, 0, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(u"No such printer", nullptr, DC_COPIES, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(nullptr, nullptr, DC_COPIES, nullptr, nullptr), -1);
    // With the driver record's configuration file cleared, the call has no user-interface driver
    // to load and so answers -1, the same as for an unknown printer.
    Install([](winplat::control::PrinterSetup& s) { s.driver.configFile.clear(); });
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, nullptr, DC_COPIES, nullptr, nullptr), -1);
}

TEST_F(Application, DocumentPropertiesWithoutAPrompt) {
    // Zoom 220 marks the stored settings, so a copy and a merge can each be traced back to them.
    JobDevmode stored = Devmode([](JobDevmode& r) { r.dmPrivate.zoom = 220; });
    Install({}, &stored);
    LPWSTR name = const_cast<LPWSTR>(kPrinter);
    // With mode 0 and no buffers, the call only reports the size the caller must allocate.
    EXPECT_EQ(DocumentPropertiesW(nullptr, Printer(), name, nullptr, nullptr, 0), kDevmodeBytes);

    JobDevmode out{};
    // DM_OUT_BUFFER alone copies the printer's stored settings byte for byte, private part
    // included.
    ASSERT_EQ(DocumentPropertiesW(nullptr, Printer(), name, &out.dmPublic, nullptr, DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(Bytes(&out, kDevmodeBytes), Bytes(&stored, kDevmodeBytes));

    // The application changes a public field and hands the DEVMODE back in.
    out.dmPublic.dmOrientation = DMORIENT_LANDSCAPE;
    out.dmPublic.dmCopies = 3;
    // DM_IN_BUFFER merges the caller's public fields into the private part, while private-only
    // settings such as zoom keep their stored value 220.
    JobDevmode merged{};
    ASSERT_EQ(DocumentPropertiesW(nullptr, Printer(), name, &merged.dmPublic, &out.dmPublic,
                                  DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(merged.dmPrivate.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(merged.dmPrivate.copies, 3);
    EXPECT_EQ(merged.dmPrivate.zoom, 220);
}

TEST_F(Application, DocumentPropertiesRefusesWhatItCannotDo) {
    LPWSTR name = const_cast<LPWSTR>(kPrinter);
    JobDevmode out{};
    // An output flag without an output buffer is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(DocumentPropertiesW(nullptr, Printer(), name, nullptr, nullptr, DM_OUT_BUFFER), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // No common property-sheet library is installed: the prompt fails and writes nothing.
    EXPECT_EQ(DocumentPropertiesW(nullptr, Printer(), name, &out.dmPublic, nullptr,
                                  DM_IN_PROMPT | DM_OUT_BUFFER),
              -1);
    // Signature 0 shows the output was left untouched; with a null printer handle the call also
    // fails with -1.
    EXPECT_EQ(out.dmPrivate.signature, 0u);
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name, &out.dmPublic, nullptr, DM_OUT_BUFFER),
              -1);
}

TEST_F(Application, DocumentEventsReachTheDriver) {
    // DOCUMENTEVENT_UNSUPPORTED can only come from the driver, so the event reached it; without a
    // printer handle the call fails with -1 before any driver is asked.
    EXPECT_EQ(DocumentEvent(Printer(), nullptr, 1, 0, nullptr, 0, nullptr),
              DOCUMENTEVENT_UNSUPPORTED);
    EXPECT_EQ(DocumentEvent(nullptr, nullptr, 1, 0, nullptr, 0, nullptr), -1);
}

TEST_F(Application, InstallingThePrinterInitialisesIt) {
    const JobDevmode defaults = Devmode();
    // Installation stores the default private settings as a printer value of exactly the
    // printer-data size.
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName),
              Bytes(&defaults.printerData, kPrinterDataSize));
    // The value is cut to one byte, so PRINTER_EVENT_INITIALIZE has to rewrite it at full size;
    // event 0 is not handled and answers FALSE.
    winplat::control::SetPrinterValue(kPrinter, common::kPrivateDevmodeValueName, REG_BINARY, {1});
    EXPECT_TRUE(winplat::control::SendPrinterEvent(kPrinter, PRINTER_EVENT_INITIALIZE, 0));
    EXPECT_EQ(winplat::control::PrinterValue(kPrinter, common::kPrivateDevmodeValueName)->size(),
              kPrinterDataSize);
    EXPECT_FALSE(winplat::control::SendPrinterEvent(kPrinter, 0, 0));
}

TEST_F(Application, TheSpoolersOwnCalls) {
    JobDevmode in = Devmode(), out{};
    LONG needed = kDevmodeBytes;
    // CDM_CONVERT with a buffer of exactly 6056 bytes stamps the driver's signature into the
    // private part.
    EXPECT_TRUE(winplat::control::ConvertDevmode(kPrinter, &in.dmPublic, &out.dmPublic, &needed,
                                                 CDM_CONVERT));
    EXPECT_EQ(out.dmPrivate.signature, kDevmodeSignature);

    ATTRIBUTE_INFO_1 attributes{};
    EXPECT_TRUE(winplat::control::QueryJobAttributes(Printer(), &in.dmPublic, 1,
                                                     reinterpret_cast<BYTE*>(&attributes)));
    // Level-1 job attributes report one copy, the count held by the default settings.
    EXPECT_EQ(attributes.dwJobNumberOfCopies, 1u);

    DRIVER_UPGRADE_INFO_1 upgrade{const_cast<LPWSTR>(kPrinter), nullptr};
    // Upgrade info level 1 is accepted and level 3 refused; QueryPrintEx accepts a sized query and
    // rejects null.
    EXPECT_TRUE(winplat::control::UpgradePrinter(kPrinter, 1, reinterpret_cast<BYTE*>(&upgrade)));
    EXPECT_FALSE(winplat::control::UpgradePrinter(kPrinter, 3, reinterpret_cast<BYTE*>(&upgrade)));

    DEVQUERYPRINT_INFO query{};
    query.cbSize = sizeof query;
    query.hPrinter = Printer();
    EXPECT_TRUE(winplat::control::QueryPrintEx(&query));
    EXPECT_FALSE(winplat::control::QueryPrintEx(nullptr));

    // Once the configuration file is cleared, the spooler's calls fail with
    // ERROR_UNKNOWN_PRINTER_DRIVER, because no user-interface driver can be loaded.
    Install([](winplat::control::PrinterSetup& s) { s.driver.configFile.clear(); });
    EXPECT_FALSE(winplat::control::UpgradePrinter(kPrinter, 1, reinterpret_cast<BYTE*>(&upgrade)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_PRINTER_DRIVER));
}

}  // namespace
}  // namespace ui_test
