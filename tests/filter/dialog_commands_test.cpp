// The dialogs as the user-interface driver reaches them: plugin_filter_preference command 3 of
// the loaded module, with the module's own templates and libraries.
#include <gtest/gtest.h>
#include <winplat/control/messages.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>
#include <winplat/control/file_choosers.h>
#include <winplat/strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "filter_module.h"
#include "open_handle.h"

namespace {

using namespace filter_test;
using namespace winplat::control;

// Each test loads the module afresh, and at teardown it requires the modal scene to report no
// failures.
class DialogCommands : public ::testing::Test {
  protected:
    void SetUp() override { module.Load(); }
    void TearDown() override { EXPECT_EQ(modal.Failures(), std::vector<std::string>{}); }

    // Runs the dialog preference command with the given sub-command. size and err are preset to 77
    // and -1 so the checks show that the module writes both, with size set to 0.
    int32_t Preference(FilterHandle* h, int16_t sub, int16_t& err) {
        int32_t size = 77;
        err = -1;
        const int32_t result =
            module.api.preference(h, FILTER_PREF_DIALOG, sub, nullptr, &size, &err);
        EXPECT_EQ(size, 0);
        return result;
    }

    FilterModule module;
    ModalScene modal;
    // Every message box shown during a test is answered with OK.
    MessageScene messages{[](const ShownMessage&) { return IDOK; }};
};

TEST_F(DialogCommands, TheAdjustmentDialogEditsTheHandlesSettingsOnlyOnOk) {
    OpenHandle h(module.api);
    const FilterSettings before = h.Settings();
    // Builds a person script that checks the dialog's caption, clicks one control, slides another,
    // and then ends the dialog with the given button.
    const auto person = [](int end) {
        return [end](HWND d) {
            char caption[64] = {};
            GetWindowTextA(d, caption, sizeof caption);
            EXPECT_STREQ(caption, "Color adjustment");
            Click(d, 1317);
            Slide(d, 1402, 220);
            Click(d, end);
        };
    };
    int16_t err = 0;
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI", person(IDCANCEL));
    EXPECT_EQ(Preference(h.get(), 0, err), 0);
    EXPECT_EQ(err, 0);
    const FilterSettings afterCancel = h.Settings();
    // Cancel returns 0 and leaves every byte of the record as it was.
    EXPECT_EQ(std::memcmp(&before, &afterCancel, sizeof before), 0);
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI", person(IDOK));
    EXPECT_EQ(Preference(h.get(), 0, err), 1);
    EXPECT_EQ(err, 0);
    FilterSettings expected = before;
    expected.colorAdjust = 1;
    expected.gamma = 220;
    const FilterSettings afterOk = h.Settings();
    // OK returns 1, and the record differs from the one before only in colorAdjust and gamma.
    EXPECT_EQ(std::memcmp(&expected, &afterOk, sizeof expected), 0);
}

TEST_F(DialogCommands, TheProfileDialogTestsProfilesThroughTheColourMatchingLibrary) {
    OpenHandle h(module.api);
    const std::u16string cmyk = winplat::FromUtf8(module.WindowsPath("CMYK.icc"));
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [&](HWND d) {
        ExpectModal(ModalKind::kFileChooser, u"OPEN Icc profile", [&](HWND) { ChooseFile(cmyk); });
        Click(d, 1101);
        Click(d, IDOK);
    });
    // Drains any messages shown while opening the handle, so that only the command's own messages
    // are counted below.
    TakeShownMessages();
    int16_t err = 0;
    // Sub-command 3 runs the profile dialog, whose script picks the CMYK profile. The command
    // still returns 1, shows one message refusing the profile, and keeps the earlier output
    // profile.
    EXPECT_EQ(Preference(h.get(), 3, err), 1);
    EXPECT_EQ(err, 0);
    const auto shown = TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Can not use this profile on current ribbon and image mode.");
    EXPECT_EQ(std::string(h.Settings().outputProfile), module.WindowsPath("XV20P-00.icc"));
    TakeFileChooserCalls();
}

}  // namespace
