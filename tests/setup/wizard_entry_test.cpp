// The wizard library's entry, called as the launchers and the wizard host call it: the library
// from a disc's Setup folder with the support library stand-in and a description beside it,
// a parent window titled as the launchers' window. Its refusals with their boxes, and the mode
// choosing the install or the uninstall wizard.
#include <WizardEntry.h>
#include <winplat/control/sandbox.h>

#include <SupportLibraryControl.h>

#include "install_fixture.h"
#include "uninstall_wizard_fixture.h"
#include "wizard_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;

constexpr WCHAR kCaption[] = u"SETUP Wizard";
const std::u16string kIncorrectSupport =
    u"\"KVPSSUPW64.DLL\" is incorrect file.\nPlease contact our support center.";
const std::u16string kIncorrectDescription =
    u"INF is incorrect file.\nPlease contact our support center.";

class WizardEntry : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        entry_ = reinterpret_cast<SETUP_WIZARD_PROC>(
            GetProcAddress(disc_.Module(), kSetupWizardProcName));
        ASSERT_NE(entry_, nullptr);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = u"EntryTestParent";
        RegisterClassW(&windowClass);
        parent_ = CreateWindowExW(0, u"EntryTestParent", kCaption, WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        disc_.Write(u"KvSetup.ini", kInstallDescription);
        disc_.Write(u"License.txt", "Terms of use.");
    }
    void TearDown() override {
        DestroyWindow(parent_);
        WizardTest::TearDown();
    }

    static void InstallSupport(const std::string& folder = XV20P_MODULE_DIR) {
        InstallModule(folder + "/KVPSSUPW64.dll", SetupDisc::kFolder);
    }
    int Run(int mode) { return entry_(parent_, mode, "Setup.exe"); }
    static bool SupportLoaded() { return GetModuleHandleW(u"KVPSSUPW64.DLL") != nullptr; }

    SETUP_WIZARD_PROC entry_ = nullptr;
    HWND parent_ = nullptr;
};

// Each refusal beeps once and shows one error box owned by the parent, captioned with its title.
void ExpectRefusal(const std::vector<ShownMessage>& shown, HWND parent,
                   const std::u16string& text) {
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].road, MessageRoad::kBeep);
    EXPECT_EQ(shown[0].style, 0xFFFFFFFFu);
    EXPECT_EQ(shown[1].road, MessageRoad::kMessageBox);
    EXPECT_EQ(shown[1].owner, parent);
    EXPECT_EQ(shown[1].caption, kCaption);
    EXPECT_EQ(shown[1].text, text);
    EXPECT_EQ(shown[1].style, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(WizardEntry, WithoutAParentNothingIsShown) {
    InstallSupport();
    EXPECT_EQ(entry_(nullptr, kWizardInstall, nullptr), 0);
    EXPECT_EQ(entry_(reinterpret_cast<HWND>(0x7777), kWizardInstall, nullptr), 0);
    EXPECT_TRUE(TakeShownMessages().empty());
    EXPECT_TRUE(kvpssup::RecordedCalls().empty());
}

TEST_F(WizardEntry, ASupportLibraryMissingOrIncompleteIsAnIncorrectFile) {
    EXPECT_EQ(Run(kWizardInstall), 0);
    ExpectRefusal(TakeShownMessages(), parent_, kIncorrectSupport);
    // Lacking an ordinal that the wizard never calls refuses it all the same.
    InstallSupport(XV20P_MODULE_DIR "/variants/KVPSSUPW64_Without64");
    EXPECT_EQ(Run(kWizardUninstall), 0);
    ExpectRefusal(TakeShownMessages(), parent_, kIncorrectSupport);
    EXPECT_FALSE(SupportLoaded());
}

TEST_F(WizardEntry, ARefusedDescriptionIsAnIncorrectInf) {
    InstallSupport();
    struct Case {
        const char* name;
        std::string description;
        int32_t osCode;
    };
    const Case cases[] = {
        {"version above 1.30", "[Information]\nVersion=1.31\n", kvpssup::kDefaultOsCode},
        {"major code 25", kInstallDescription, 0x1900},
        {"major code 0", kInstallDescription, 0x0001},
    };
    for (const Case& c : cases) {
        disc_.Write(u"KvSetup.ini", c.description);
        kvpssup::Machine machine;
        machine.osCode = c.osCode;
        kvpssup::SetMachine(machine);
        EXPECT_EQ(Run(kWizardInstall), 0) << c.name;
        ExpectRefusal(TakeShownMessages(), parent_, kIncorrectDescription);
        // The library was bound, asked for the OS, and unloaded again.
        auto calls = kvpssup::RecordedCalls();
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_EQ(calls.front().ordinal, 1) << c.name;
        EXPECT_FALSE(SupportLoaded()) << c.name;
        kvpssup::ClearCalls();
    }
}

// A mode above 0 shows the install wizard, any other the uninstall wizard; cancelled, the
// result is 0 and everything is released for the next call.
TEST_F(WizardEntry, TheModeChoosesTheWizard) {
    InstallSupport();
    struct Case {
        int mode;
        const WCHAR* title;
    };
    for (const Case& c : {Case{2, kInstallTitle}, Case{kWizardInstall, kInstallTitle},
                          Case{kWizardUninstall, kUninstallTitle}, Case{-1, kUninstallTitle}}) {
        HWND owner = nullptr;
        ExpectModal(ModalKind::kWizard, c.title, [&owner](HWND sheet) {
            owner = GetWindow(sheet, GW_OWNER);
            PumpMessages(sheet);
            PressCancel(sheet);
        });
        EXPECT_EQ(Run(c.mode), 0) << c.mode;
        EXPECT_EQ(owner, parent_) << c.mode;
        EXPECT_TRUE(scene_.Failures().empty()) << c.mode;
        EXPECT_FALSE(SupportLoaded()) << c.mode;
        EXPECT_TRUE(IsWindow(parent_));
    }
}

// A missing description reads as an empty one: the wizard starts and finds no printer entry.
TEST_F(WizardEntry, AMissingDescriptionShowsTheWizardWithoutModels) {
    InstallSupport();
    DeleteFileW(u"C:\\Disc\\Setup\\KvSetup.ini");
    ExpectModal(ModalKind::kWizard, u" PrinterDriver Uninstaller", [](HWND sheet) {
        PumpMessages(sheet);
        PressCancel(sheet);
    });
    EXPECT_EQ(Run(kWizardUninstall), 0);
    EXPECT_TRUE(scene_.Failures().empty());
}

}  // namespace
}  // namespace setup_test
