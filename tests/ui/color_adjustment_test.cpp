// The colour adjustment run against the built colour filter module installed beside the driver:
// the dialog confirmed and cancelled over valid and invalid copies, one dialog per process, and
// each failure's trace, code and untouched copy.
#include <winplat/control/debug_output.h>
#include <winplat/control/messages.h>
#include <winplat/control/scripted_user.h>
#include <winplat/control/user.h>

#include <DriverProcess.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "sheets/ColorAdjustment.h"
#include "ColorFilterModule.h"
#include "filter_module.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using namespace winplat::control;

// Control identifiers in the colour adjustment dialog, which Person's script clicks and slides.
constexpr int kGammaSlider = 1402;
constexpr int kColorAdjustSwitch = 1317;

// Marks the blob valid, sets its length to the settings' size and copies the settings' raw bytes
// into its area.
FilterSettingsBlob Blob(const FilterSettings& settings) {
    FilterSettingsBlob blob{};
    blob.valid = 1;
    blob.length = sizeof settings;
    std::memcpy(blob.area, &settings, sizeof settings);
    return blob;
}

// Reads the area's leading bytes back as settings, whatever the blob's valid flag and length say.
FilterSettings SettingsOf(const FilterSettingsBlob& blob) {
    FilterSettings s{};
    std::memcpy(&s, blob.area, sizeof s);
    return s;
}

// The constructor installs the filter module and its libraries before each test. The destructor
// releases the loaded filter and clears the driver module so the next test loads afresh, and it
// checks that every expected modal ran without failures.
class ColorAdjustment : public UiDriver {
  protected:
    ColorAdjustment() { InstallFilter(filter_test::Libraries{}); }
    ~ColorAdjustment() override {
        ui::ReleaseColorFilter();
        common::SetDriverModule(nullptr);
        EXPECT_EQ(modal.Failures(), std::vector<std::string>{});
    }

    void InstallFilter(const filter_test::Libraries& libraries) {
        InstallModule(XV20P_MODULE_DIR "/CFXV20P.dll");
        // Library names left empty are skipped, so a test can install the filter module without
        // them.
        for (const std::string& library :
             {libraries.resize, libraries.colorMatch, libraries.imageProcessing})
            if (!library.empty()) InstallModule(library);
        filter_test::InstallProfiles(kDriverDirectory);
        common::SetDriverModule(module);
    }

    // Asks the loaded filter for its default settings. If no filter is loaded, the test fails and
    // zeroed settings are returned, so the caller can still compare.
    FilterSettings Defaults() {
        const FilterEntryPoints* filter = ui::ColorFilter();
        EXPECT_NE(filter, nullptr);
        return filter ? filter_test::DefaultSettings(*filter) : FilterSettings{};
    }

    // The dialog as a person uses it: colour adjustment on, gamma to 2.20, then `end`.
    static ModalScript Person(int end) {
        return [end](HWND d) {
            Click(d, kColorAdjustSwitch);
            Slide(d, kGammaSlider, 220);
            Click(d, end);
        };
    }

    ModalScene modal;
    // Every message box is answered IDOK, so a warning never blocks a run; the shown boxes are
    // kept for TakeShownMessages.
    MessageScene messages{[](const ShownMessage&) { return IDOK; }};
};

// A copy that is not valid counts as no settings, so the module's defaults are used. OK stores the
// dialog's edits (adjustment on, gamma 220) and sets confirmed 1. Cancel stores what the module
// held before the dialog and sets confirmed 0. In every case the copy comes back valid and
// full-sized, and the return code is 0.
TEST_F(ColorAdjustment, TheCopyTakesWhatTheModuleHoldsAfterOkAndCancel) {
    const FilterSettings defaults = Defaults();
    FilterSettings edited = defaults;
    edited.colorAdjust = 1;
    edited.gamma = 220;
    FilterSettings handedIn = defaults;
    handedIn.gamma = 150;
    struct Case {
        const char* name;
        FilterSettingsBlob copy;
        int end;
        LONG confirmed;
        FilterSettings expected;
    };
    // Valid stays 0, so the length 77 must be ignored rather than rejected as the wrong size.
    FilterSettingsBlob invalid{};
    invalid.length = 77;
    const Case cases[] = {
        {"no settings yet, confirmed", invalid, IDOK, 1, edited},
        {"no settings yet, cancelled: the module's defaults", invalid, IDCANCEL, 0, defaults},
        {"settings handed in, cancelled: kept", Blob(handedIn), IDCANCEL, 0, handedIn},
        {"settings handed in, confirmed", Blob(handedIn), IDOK, 1,
         [&] {
             FilterSettings s = handedIn;
             s.colorAdjust = 1;
             s.gamma = 220;
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterSettingsBlob copy = c.copy;
        LONG confirmed = -1;
        ExpectModal(ModalKind::kDialog, u"CORRECT_UI", Person(c.end));
        EXPECT_EQ(ui::RunColorAdjustment(nullptr, &copy, &confirmed), 0);
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(copy.valid, 1);
        EXPECT_EQ(copy.length, sizeof(FilterSettings));
        const FilterSettings got = SettingsOf(copy);
        EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0);
    }
    // Drains the trace the runs left behind.
    TakeDebugOutput();
}

TEST_F(ColorAdjustment, ASecondRunWhileTheDialogIsUpWarnsAndChangesNothing) {
    FilterSettingsBlob copy{};
    LONG confirmed = -1;
    FilterSettingsBlob second = Blob(Defaults());
    // Flipping the first byte makes the blob differ from anything the module would write, so any
    // write into it shows up in the memcmp below.
    second.area[0] ^= 0xFF;
    const FilterSettingsBlob secondBefore = second;
    LONG secondConfirmed = -1;
    int16_t secondCode = -1;
    // The second run starts from inside the first dialog's script. It returns 0 without a dialog,
    // leaves its copy untouched and sets its confirmed flag to 0, and only then does the outer
    // dialog close with OK.
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI", [&](HWND d) {
        secondCode = ui::RunColorAdjustment(d, &second, &secondConfirmed);
        Click(d, IDOK);
    });
    EXPECT_EQ(ui::RunColorAdjustment(nullptr, &copy, &confirmed), 0);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(secondCode, 0);
    EXPECT_EQ(secondConfirmed, 0);
    EXPECT_EQ(std::memcmp(&second, &secondBefore, sizeof second), 0);
    const auto shown = TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"Warning");
    EXPECT_EQ(shown[0].text,
              u"The color adjustment dialog window has already opened! Please close the window.");
    EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_TOPMOST | MB_ICONERROR));
    // The run is over: the next one shows the dialog again.
    ExpectModal(ModalKind::kDialog, u"CORRECT_UI", Person(IDCANCEL));
    EXPECT_EQ(ui::RunColorAdjustment(nullptr, &copy, &confirmed), 0);
}

// Each failed step returns its own code, sets confirmed to 0, leaves the copy byte-identical and
// writes a two-part trace. No file is put back, so a removal carries into the cases after it.
TEST_F(ColorAdjustment, AFailedStepLeavesTheCopyAndTellsItsCode) {
    FilterSettingsBlob wrongSize = Blob(Defaults());
    wrongSize.length = 100;
    FilterSettings otherTag = Defaults();
    otherTag.recordTag ^= 1;
    const FilterSettingsBlob wrongTag = Blob(otherTag);
    FilterSettingsBlob invalid{};
    invalid.length = 9;
    const std::string colorMatch =
        box.HostPath(std::u16string(kDriverDirectory) + u"\\CMXV20P.dll");
    const std::string filterModule =
        box.HostPath(std::u16string(kDriverDirectory) + u"\\CFXV20P.dll");
    struct Case {
        const char* name;
        FilterSettingsBlob copy;
        std::function<void()> arrange;
        int16_t code;
        std::u16string trace;
    };
    const Case cases[] = {
        {"a copy of another length", wrongSize, [] {}, FILTER_ERROR_ARGUMENT,
         u"....Error Set Parameter"},
        {"a record of another tag", wrongTag, [] {}, FILTER_ERROR_SETTINGS_RECORD,
         u"....Error Set Parameter"},
        {"the colour matching library is missing", invalid,
         [&] { std::filesystem::remove(colorMatch); }, FILTER_ERROR_COLOR_LIBRARY,
         u"....Error Open DLL"},
        {"the filter module is missing", invalid,
         [&] {
             // The loaded module is released before its file is removed, so the next run has to
             // load it anew and finds it gone.
             ui::ReleaseColorFilter();
             std::filesystem::remove(filterModule);
         },
         ui::kNoFilterModule, u"....Error Open DLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        FilterSettingsBlob copy = c.copy;
        LONG confirmed = -1;
        // Clears earlier output so that only this run's trace is compared.
        TakeDebugOutput();
        EXPECT_EQ(ui::RunColorAdjustment(nullptr, &copy, &confirmed), c.code);
        EXPECT_EQ(confirmed, 0);
        EXPECT_EQ(std::memcmp(&copy, &c.copy, sizeof copy), 0);
        EXPECT_EQ(TakeDebugOutput(), (std::vector<std::u16string>{c.trace, u"\r\n"}));
    }
}

// A null copy or a null result slot is refused with kNoAdjustmentTarget before any dialog is asked
// for.
TEST_F(ColorAdjustment, WithoutACopyOrResultSlotNothingRuns) {
    FilterSettingsBlob copy{};
    LONG confirmed = -1;
    EXPECT_EQ(ui::RunColorAdjustment(nullptr, nullptr, &confirmed), ui::kNoAdjustmentTarget);
    EXPECT_EQ(ui::RunColorAdjustment(nullptr, &copy, nullptr), ui::kNoAdjustmentTarget);
}

}  // namespace
}  // namespace ui_test
