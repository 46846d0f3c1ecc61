/*
 * Loads the support library from the disc's setup folder into binding_ and publishes binding_ and
 * description_ through the application object, where the pages and the engine read them. TearDown
 * withdraws both pointers before it clears the description and frees the library, so the
 * application object never points at released state. Describe rewrites KvSetup.ini and License.txt
 * and parses the description again. It then empties the call record, so TakeOrdinals reports only
 * the calls that the wizard itself makes afterwards, and each TakeOrdinals call drains that
 * record.
 */
#include "install_fixture.h"

#include "KVSetupApp.h"
#include "description_builder.h"

namespace setup_test {

// The second argument goes to DescriptionText apart from the section text. The first model's
// 64-bit section chains to the StatusMonitor and Metadata sections, while the second model's
// section has only its driver keys.
const std::string kInstallDescription = DescriptionText(
    "[PrinterDriver]\n"
    "Entry=2\n"
    "Name1=Brelk XV20P, DRV_A\n"
    "Name2=Brelk XV20P Dual, DRV_B\n"
    "[DRV_A]\n"
    "OS1=DRV_A_64, 1:Driver\n"
    "[DRV_A_64]\n"
    "InfFile=XV20P.inf\n"
    "HardwareID=USBPRINT\\BrelkXV20P\n"
    "CatalogFile=xv20p.cat\n"
    "PrinterOptionUI=StatusMonitor\n"
    "DeviceMetadata=Metadata\n"
    "[StatusMonitor]\n"
    "ServiceName=XV20PStatus\n"
    "OptionUIFile=xv20pmon.exe\n"
    "OptionUIDependFiles=MonitorFiles, 1:Driver\n"
    "[MonitorFiles]\n"
    "xv20pmon.dat\n"
    "[Metadata]\n"
    "DeviceMetadataPath=1:Meta\n"
    "DeviceMetadataFile=xv20p.devicemetadata-ms\n"
    "LocaleCode=en-US\n"
    "[DRV_B]\n"
    "OS1=DRV_B_64, 1:Dual\n"
    "[DRV_B_64]\n"
    "InfFile=XV20PD.inf\n"
    "HardwareID=USBPRINT\\BrelkXV20PD\n",
    "Version=1.30\n");

void InstallTest::SetUp() {
    WizardTest::SetUp();
    winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUPW64.dll", SetupDisc::kFolder);
    // A failed load ends SetUp here, before the application object is given a pointer to an
    // unloaded binding.
    ASSERT_EQ(setup::LoadSupportLibrary(binding_, disc_.Module(), nullptr, nullptr), 1);
    setup::TheApp().support = &binding_;
    setup::TheApp().description = &description_;
}

void InstallTest::TearDown() {
    // The pointers are cleared first, so nothing reachable through the application object refers
    // to the cleared description or the freed library below.
    setup::TheApp().support = nullptr;
    setup::TheApp().description = nullptr;
    setup::ClearSetupDescription(description_);
    setup::FreeSupportLibrary(binding_);
    WizardTest::TearDown();
}

void InstallTest::Describe(const std::string& description) {
    // Clearing first lets each test call Describe more than once without one parse's contents
    // carrying into the next.
    setup::ClearSetupDescription(description_);
    disc_.Write(u"KvSetup.ini", description);
    disc_.Write(u"License.txt", "Terms of use\r\nof the driver.");
    ASSERT_EQ(setup::ParseSetupDescription(description_, binding_.SupGetOsCode(), u"KvSetup.ini"),
              1);
    // This drops any calls made while parsing, so a test's first TakeOrdinals starts from the
    // wizard's own calls.
    kvpssup::ClearCalls();
}

std::vector<int32_t> InstallTest::TakeOrdinals() {
    std::vector<int32_t> ordinals;
    for (const auto& call : kvpssup::RecordedCalls()) ordinals.push_back(call.ordinal);
    kvpssup::ClearCalls();
    return ordinals;
}

}  // namespace setup_test
