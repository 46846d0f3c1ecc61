#include "uninstall_wizard_fixture.h"

#include <winplat/control/sandbox.h>

#include "description_builder.h"

namespace setup_test {
namespace {

// Name1 lists monitors 1 and 2, Name2 lists none, and Name3 lists monitor 2 only; the asserts in
// SetUp depend on this layout.
const std::string kDescription = DescriptionText(
    "[PortMonitor]\n"
    "Entry=2\n"
    "Name1=XV20P Port, PM_A\n"
    "Name2=Shared Port, PM_B\n"
    "[PM_A]\n"
    "OS1=PM_A_64, 1:\n"
    "[PM_B]\n"
    "OS1=PM_B_64, 1:\n"
    "[PrinterDriver]\n"
    "Entry=3\n"
    "Name1=Brelk XV20P, DRV_A, 1, 2\n"
    "Name2=Brelk XV10, DRV_B\n"
    "Name3=Brelk XV20P Dual, DRV_C, 2\n"
    "[DRV_A]\n"
    "OS1=DRV_A_64, 1:\n"
    "[DRV_B]\n"
    "OS1=DRV_B_64, 1:\n"
    "[DRV_C]\n"
    "OS1=DRV_C_64, 1:\n");

}  // namespace

void UninstallWizardTest::SetUp() {
    WizardTest::SetUp();
    winplat::control::InstallModule(XV20P_MODULE_DIR "/KVPSSUPW64.dll", SetupDisc::kFolder);
    ASSERT_EQ(setup::LoadSupportLibrary(support_, setup::WizardModule(), nullptr, nullptr), 1);
    Describe(kDescription);
    ASSERT_EQ(setup::DriverEntryCount(description_), 3);
    ASSERT_EQ(setup::DriverPortMonitorCount(description_, 0), 2);
    ASSERT_EQ(setup::DriverPortMonitorCount(description_, 1), 0);
    // The third model lists only monitor 2, so its first monitor (index 0) is "Shared Port", which
    // is kMonitors[1].
    ASSERT_EQ(std::u16string(setup::PortMonitorName(description_, 2, 0)), kMonitors[1]);
    kvpssup::ClearCalls();
}

void UninstallWizardTest::TearDown() {
    setup::ClearSetupDescription(description_);
    WizardTest::TearDown();
}

void UninstallWizardTest::Describe(const std::string& text) {
    // Clears first so that the parse starts from an empty description rather than adding to the
    // old one.
    setup::ClearSetupDescription(description_);
    disc_.Write(u"KvSetup.ini", text);
    ASSERT_EQ(setup::ParseSetupDescription(description_, kvpssup::kDefaultOsCode, u"KvSetup.ini"),
              1);
}

std::vector<std::vector<std::u16string>> UninstallWizardTest::CallsOf(int32_t ordinal) {
    std::vector<std::vector<std::u16string>> calls;
    for (const auto& call : kvpssup::RecordedCalls()) {
        if (call.ordinal != ordinal) continue;
        std::vector<std::u16string> arguments;
        // An argument that has no value reads as "-", so a test can compare calls against plain
        // string lists.
        for (const auto& argument : call.arguments) arguments.push_back(argument.value_or(u"-"));
        calls.push_back(std::move(arguments));
    }
    return calls;
}

}  // namespace setup_test
