/*
 * Drives ShowAdjustmentDialog through scripted people in a sandboxed dialog scene and checks, byte
 * for byte, the record it writes back. Each test sets the fixture's record and queues the modal
 * windows it expects with ExpectModal before calling Run, because a script runs inside the
 * dialog's modal loop; a sub-dialog or file chooser is queued before the click that opens it. Fake
 * profiles map paths to colour spaces and log the library calls. The scene stores files and
 * collects shown messages, and it must report no failures at teardown.
 */
#include <commdlg.h>
#include <gtest/gtest.h>
#include <winplat/control/memory.h>
#include <winplat/control/painting.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AdjustmentDialog.h"
#include "AdjustmentSettingsFile.h"
#include "ResourceIds.h"
#include "dialog_scene.h"
#include "fake_profiles.h"
#include "png_reading.h"
#include "window_reading.h"

namespace {

using namespace filter;
using namespace filter_test;
using namespace winplat::control;
using Strings = std::vector<std::string>;

// Both paths lie in the sandbox folder that SetUp creates, and SetUp registers both as RGB, so
// colour matching accepts them unless a test changes that.
constexpr char kIn[] = "C:\\profiles\\in.icc";
constexpr char kOut[] = "C:\\profiles\\out.icc";

// The record a fresh handle holds, with profiles in the sandbox.
FilterSettings Defaults() {
    // Starts from an all-zero record and sets only the fields a fresh handle fills.
    FilterSettings s{};
    s.recordSize = FILTER_SETTINGS_SIZE;
    s.recordTag = FILTER_SETTINGS_TAG;
    std::strcpy(s.inputProfile, kIn);
    std::strcpy(s.outputProfile, kOut);
    // Gamma is held in hundredths, so 100 shows as "1.00".
    s.gamma = 100;
    s.amount = 130;
    s.threshold = 10;
    s.curveSet1.curveTables[2][7] = 0x77;  // bytes no control shows travel as they are
    return s;
}

// Compares the whole record, so a change to any byte fails, even a byte no control shows.
bool SameBytes(const FilterSettings& a, const FilterSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class AdjustmentDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(DialogScene::Host("C:\\profiles"));
        // Registers both default paths as RGB, the space colour matching needs.
        Profiles().spaces = {{kIn, kRgbSpace}, {kOut, kRgbSpace}};
    }
    void TearDown() override { EXPECT_EQ(scene.Failures(), Strings{}); }

    // A null script queues no dialog, which suits runs where none may appear. err is set to -1
    // first so each check shows that the call wrote it.
    int32_t Run(ModalScript script) {
        if (script) ExpectModal(ModalKind::kDialog, u"CORRECT_UI", std::move(script));
        err = -1;
        return ShowAdjustmentDialog(nullptr, settings, scene.resize, scene.profiles, &err);
    }

    DialogScene scene;
    FilterSettings settings = Defaults();
    int16_t err = -1;
};

// What a row shows: its edit's text and its slider's position.
struct RowState {
    int edit;
    int slider;
    std::string text;
    LONG position;
};

// Every failure is labelled with the case name and control id, because one case checks several
// rows.
void ExpectRows(HWND d, const std::vector<RowState>& rows, const char* name) {
    for (const RowState& r : rows) {
        EXPECT_EQ(Text(d, r.edit), r.text) << name << " " << r.edit;
        EXPECT_EQ(SendDlgItemMessageA(d, r.slider, TBM_GETPOS, 0, 0), r.position)
            << name << " " << r.slider;
    }
}

TEST_F(AdjustmentDialog, OpensWithTheRecordsValuesSlidersStoppingAtTheEndsOfTheirRanges) {
    FilterSettings outside = Defaults();
    // Each value lies past its row's range. The expected rows show the limits the dialog stops at:
    // gamma 30..300, brightness and contrast -20..20, amount 25..325, threshold up to 20.
    outside.gamma = 20;
    outside.brightness = 99;
    outside.contrast = -21;
    outside.amount = 0;
    outside.threshold = 400;
    outside.colorAdjust = 2;  // shown unmarked
    outside.unsharpMask = 1;
    outside.colorMatching = 1;
    struct Case {
        const char* name;
        FilterSettings record;
        std::vector<RowState> rows;
        bool adjust, unsharp, matching;
    } cases[] = {
        {"defaults",
         Defaults(),
         {{kGammaEdit, kGammaSlider, "1.00", 100},
          {kBrightnessEdit, kBrightnessSlider, "0", 0},
          {kAmountEdit, kAmountSlider, "130", 130},
          {kThresholdEdit, kThresholdSlider, "10", 10}},
         false,
         false,
         false},
        {"outside the ranges",
         outside,
         {{kGammaEdit, kGammaSlider, "0.30", 30},
          {kBrightnessEdit, kBrightnessSlider, "20", 20},
          {kContrastEdit, kContrastSlider, "-20", -20},
          {kAmountEdit, kAmountSlider, "25", 25},
          {kThresholdEdit, kThresholdSlider, "20", 20}},
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        settings = c.record;
        EXPECT_EQ(
            Run([&](HWND d) {
                ExpectRows(d, c.rows, c.name);
                EXPECT_EQ(IsDlgButtonChecked(d, kColorAdjustSwitch) == BST_CHECKED, c.adjust);
                EXPECT_EQ(IsDlgButtonChecked(d, kUnsharpMaskSwitch) == BST_CHECKED, c.unsharp);
                EXPECT_EQ(IsDlgButtonChecked(d, kColorMatchingSwitch) == BST_CHECKED, c.matching);
                // Each group's controls follow that group's switch; a colorAdjust of 2 counts as
                // off, so the adjustment rows stay disabled.
                for (int id : std::initializer_list<int>{kGammaEdit, kGammaSlider, kYellowBlueEdit,
                                                         1420, 1440})
                    EXPECT_EQ(Enabled(d, id), c.adjust) << c.name << " " << id;
                for (int id : std::initializer_list<int>{kAmountEdit, kThresholdSlider, 1441, 1446})
                    EXPECT_EQ(Enabled(d, id), c.unsharp) << c.name << " " << id;
                for (int id : std::initializer_list<int>{kSetProfileButton, kInputProfileName,
                                                         kOutputProfileLabel})
                    EXPECT_EQ(Enabled(d, id), c.matching) << c.name << " " << id;
                // The matching switch and the swatches stay enabled whatever the switches say.
                EXPECT_TRUE(Enabled(d, kColorMatchingSwitch));
                EXPECT_TRUE(Enabled(d, kCyanSwatchControl));
                // The name labels show only the file part of each stored path.
                EXPECT_EQ(Text(d, kInputProfileName), "in.icc");
                EXPECT_EQ(Text(d, kOutputProfileName), "out.icc");
                Click(d, IDOK);
            }),
            1)
            << c.name;
        EXPECT_EQ(err, 0);
        // Values untouched by the person are written back as they were.
        EXPECT_TRUE(SameBytes(settings, c.record)) << c.name;
    }
}

TEST_F(AdjustmentDialog, OkWritesWhatThePersonSetAndCancelWritesNothing) {
    FilterSettings expected = Defaults();
    expected.gamma = 250;
    expected.brightness = -7;
    expected.contrast = 5;
    expected.saturation = 0;
    expected.cyanRed = -20;
    expected.magentaGreen = 20;
    expected.yellowBlue = 3;
    expected.amount = 325;
    expected.threshold = 3;
    expected.colorAdjust = 1;
    expected.unsharpMask = 1;
    expected.colorMatching = 1;
    // One person is used for both runs, and it changes each row by a different route (typing then
    // leaving, or sliding with various scroll codes). In the expected results, "abc" reads as 0,
    // -30 stops at -20, and 400 stops at 325.
    const auto person = [](HWND d) {
        Click(d, kColorAdjustSwitch);
        Click(d, kUnsharpMaskSwitch);
        Click(d, kColorMatchingSwitch);
        Slide(d, kGammaSlider, 250);
        Type(d, kBrightnessEdit, u"-7");
        Leave(d, kBrightnessEdit);
        Slide(d, kContrastSlider, 5, TB_THUMBTRACK);
        Type(d, kSaturationEdit, u"abc");
        Leave(d, kSaturationEdit);
        Slide(d, kCyanRedSlider, -30, TB_LINEUP);
        Slide(d, kMagentaGreenSlider, 20, TB_BOTTOM);
        Type(d, kYellowBlueEdit, u"3");
        Leave(d, kYellowBlueEdit);
        Type(d, kAmountEdit, u"400");
        Leave(d, kAmountEdit);
        Slide(d, kThresholdSlider, 3, TB_PAGEDOWN);
        ExpectRows(d,
                   {{kGammaEdit, kGammaSlider, "2.50", 250},
                    {kSaturationEdit, kSaturationSlider, "0", 0},
                    {kCyanRedEdit, kCyanRedSlider, "-20", -20},
                    {kAmountEdit, kAmountSlider, "325", 325}},
                   "changed");
        EXPECT_EQ(IsDlgButtonChecked(d, kColorAdjustSwitch), BST_CHECKED);
        EXPECT_TRUE(Enabled(d, kGammaSlider));
    };
    // Escape ends the dialog with 0 and writes nothing, so the OK run below also starts from the
    // defaults.
    EXPECT_EQ(Run([&](HWND d) {
                  person(d);
                  PressEscape(d);
              }),
              0);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(SameBytes(settings, Defaults()));
    EXPECT_EQ(Run([&](HWND d) {
                  person(d);
                  Click(d, IDOK);
              }),
              1);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(SameBytes(settings, expected));
}

TEST_F(AdjustmentDialog, TypedTextsAreReadAsEachRowReadsThem) {
    struct Case {
        int edit;
        std::u16string typed;
        std::string shown;
        int32_t FilterSettings::*field;
        int32_t value;
    } cases[] = {
        {kGammaEdit, u"2.5", "0.30", &FilterSettings::gamma, 30},
        {kGammaEdit, u"2.50", "2.50", &FilterSettings::gamma, 250},
        {kGammaEdit, u"0150", "1.50", &FilterSettings::gamma, 150},
        {kGammaEdit, u"12.5", "1.25", &FilterSettings::gamma, 125},
        {kGammaEdit, u"1.5x", "0.30", &FilterSettings::gamma, 30},
        {kGammaEdit, u"9999", "3.00", &FilterSettings::gamma, 300},
        {kBrightnessEdit, u"xy", "0", &FilterSettings::brightness, 0},
        {kBrightnessEdit, u"-35", "-20", &FilterSettings::brightness, -20},
        {kAmountEdit, u"400", "325", &FilterSettings::amount, 325},
        {kAmountEdit, u"no", "25", &FilterSettings::amount, 25},
        {kThresholdEdit, u"-1", "0", &FilterSettings::threshold, 0},
    };
    // For gamma, the cases expect the digits to be read as hundredths wherever the point stands:
    // "2.5" gives 25, which is raised to the floor 30, while "12.5" gives 125 and "0150" gives
    // 150. Text containing a letter counts as 0 and so shows the row's floor.
    for (const Case& c : cases) {
        settings = Defaults();
        // Both groups are switched on so that their edits take input.
        settings.colorAdjust = settings.unsharpMask = 1;
        Run([&](HWND d) {
            Type(d, c.edit, c.typed);
            Leave(d, c.edit);
            EXPECT_EQ(Text(d, c.edit), c.shown) << Text(d, c.edit);
            Click(d, IDOK);
        });
        EXPECT_EQ(settings.*c.field, c.value);
    }
}

TEST_F(AdjustmentDialog, EnterInAnEditBoxCountsItsTextAndTheEndOfADragChangesNothing) {
    settings.colorAdjust = 1;
    // Setting the position directly and then sending only TB_ENDTRACK must not count as a change,
    // so brightness stays 0. Enter in the contrast edit takes its text and ends the dialog as OK.
    Run([](HWND d) {
        HWND slider = GetDlgItem(d, kBrightnessSlider);
        SendMessageA(slider, TBM_SETPOS, TRUE, 9);
        SendMessageA(d, WM_HSCROLL, MAKELONG(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
        Type(d, kContrastEdit, u"12");
        PressEnter(d);
    });
    EXPECT_EQ(settings.brightness, 0);
    EXPECT_EQ(settings.contrast, 12);
}

TEST_F(AdjustmentDialog, OkWithColourMatchingOnNeedsTwoRgbProfiles) {
    settings.colorMatching = 1;
    settings.outputProfile[0] = '\0';
    // With no output profile, the first OK is refused with a message and the dialog stays open;
    // switching matching off lets the second OK through and writes colorMatching as 0.
    EXPECT_EQ(Run([](HWND d) {
                  Click(d, IDOK);  // refused: the dialog stays
                  Click(d, kColorMatchingSwitch);
                  Click(d, IDOK);
              }),
              1);
    EXPECT_EQ(scene.Messages(), Strings{"Colormatching: Ignore ICC Profile setting."});
    // The input was tried once; the empty output needs no library; off tries nothing.
    EXPECT_EQ(Profiles().calls, (Strings{std::string("open ") + kIn, "close"}));
    EXPECT_EQ(settings.colorMatching, 0);
}

TEST_F(AdjustmentDialog, TheProfileDialogEditsTheWorkingPathsAndIntent) {
    // new.icc is registered as RGB and stored empty, so the chooser has an existing file to pick.
    Profiles().spaces["C:\\profiles\\new.icc"] = kRgbSpace;
    scene.Store("C:\\profiles\\new.icc", {});
    settings.colorMatching = 1;
    settings.renderingIntent = 2;
    // The profile dialog opens from the adjustment dialog's button, so it is queued before Run;
    // inside it, the chooser is queued before its own button is clicked.
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [](HWND p) {
        ExpectModal(ModalKind::kFileChooser, u"OPEN Icc profile",
                    [](HWND) { ChooseFile(u"C:\\profiles\\new.icc"); });
        Click(p, kSetOutputProfileButton);
        Click(p, IDOK);
    });
    Run([](HWND d) {
        Click(d, kSetProfileButton);
        EXPECT_EQ(Text(d, kOutputProfileName), "new.icc");
        Click(d, IDOK);
    });
    // Only the output path changes; the input path and intent 2 pass through the profile dialog
    // unchanged.
    EXPECT_STREQ(settings.outputProfile, "C:\\profiles\\new.icc");
    EXPECT_STREQ(settings.inputProfile, kIn);
    EXPECT_EQ(settings.renderingIntent, 2);
}

TEST_F(AdjustmentDialog, SettingsFilesAreSavedAndLoadedThroughTheChoosers) {
    settings.colorAdjust = 1;
    ExpectModal(ModalKind::kFileChooser, u"Save settings",
                [](HWND) { ChooseFile(u"C:\\profiles\\my.set"); });
    ExpectModal(ModalKind::kFileChooser, u"Load settings",
                [](HWND) { ChooseFile(u"C:\\profiles\\my.set"); });
    // The script saves with gamma at 1.80, then moves gamma and turns colour adjustment off before
    // loading, so the checks show that the load restored both.
    Run([](HWND d) {
        Slide(d, kGammaSlider, 180);
        Click(d, kSaveSettingsButton);
        Slide(d, kGammaSlider, 60);
        Click(d, kColorAdjustSwitch);
        Click(d, kLoadSettingsButton);
        EXPECT_EQ(Text(d, kGammaEdit), "1.80");
        EXPECT_EQ(IsDlgButtonChecked(d, kColorAdjustSwitch), BST_CHECKED);
        Click(d, IDOK);
    });
    EXPECT_EQ(settings.gamma, 180);
    EXPECT_EQ(settings.colorAdjust, 1);
    EXPECT_EQ(scene.Stored("C:\\profiles\\my.set"),
              (std::vector<uint8_t>{0x10, 0, 0, 1, 0, 180, 0, 0, 0, 0, 0, 0, 0, 0, 130, 10}));
    const auto calls = TakeFileChooserCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].save);
    // The save chooser asks before overwriting and hides the read-only box.
    EXPECT_EQ(calls[0].flags, DWORD{OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT});
    // The filter keeps its embedded NUL: 15 characters of description, the NUL and the 3-character
    // pattern make 19.
    EXPECT_EQ(calls[0].filter, std::u16string(u"All files (*.*)\0*.*", 19));
    // Neither chooser is given a starting file or folder.
    EXPECT_EQ(calls[0].initialFile, u"");
    EXPECT_EQ(calls[1].initialFolder, u"");
    EXPECT_EQ(calls[1].filterIndex, 1u);
}

TEST_F(AdjustmentDialog, ALoadedFileShowsItsValuesAsTheyStand) {
    settings.unsharpMask = 1;
    scene.Store("C:\\profiles\\odd.set",
                {0x10, 0, 0, 1, 0, 20, 0xEC, 0, 0, 0, 0, 0, 1, 0, 0, 0x40});
    ExpectModal(ModalKind::kFileChooser, u"Load settings",
                [](HWND) { ChooseFile(u"C:\\profiles\\odd.set"); });
    // Loaded values go into the edits as they stand, while the sliders stop at the ends of their
    // ranges: gamma 20 shows "0.20" with the slider at 30. OK then writes the loaded values
    // unclamped.
    Run([](HWND d) {
        Click(d, kLoadSettingsButton);
        ExpectRows(d,
                   {{kGammaEdit, kGammaSlider, "0.20", 30},
                    {kBrightnessEdit, kBrightnessSlider, "-20", -20},
                    {kAmountEdit, kAmountSlider, "0", 25},
                    {kThresholdEdit, kThresholdSlider, "64", 20}},
                   "loaded");
        Click(d, IDOK);
    });
    EXPECT_EQ(settings.gamma, 20);
    EXPECT_EQ(settings.amount, 0);
    EXPECT_EQ(settings.threshold, 64);
    // Loading leaves the profile paths as they were.
    EXPECT_STREQ(settings.outputProfile, kOut);
}

TEST_F(AdjustmentDialog, SettingsFilesThatFailShowTheirMessageAndChangeNothing) {
    // The file has six bytes, fewer than the sixteen a save writes, so loading it fails.
    scene.Store("C:\\profiles\\short.set", {0x10, 1, 1, 1, 0, 200});
    // A file that another program holds open without sharing can be neither read nor written.
    scene.Store("C:\\profiles\\held.set", {});
    // The file is opened with share mode 0 and held until the loop ends, so every case finds it
    // locked.
    HANDLE held = CreateFileW(u"C:\\profiles\\held.set", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case {
        const char* title;
        int button;
        std::u16string path;
        Strings messages;
    } cases[] = {
        {"Load settings",
         kLoadSettingsButton,
         u"C:\\profiles\\short.set",
         {"Load settings: Can not load settings."}},
        {"Load settings",
         kLoadSettingsButton,
         u"C:\\profiles\\held.set",
         {"Load settings: Can not load settings."}},
        {"Save settings",
         kSaveSettingsButton,
         u"C:\\profiles\\held.set",
         {"Confirm Save As: held.set already exists.\nDo you want to replace it?",
          "Save settings: Can not save settings."}},
    };
    for (const Case& c : cases) {
        settings = Defaults();
        // Widens the ASCII title to the UTF-16 text the modal queue matches on.
        const std::u16string title(c.title, c.title + std::strlen(c.title));
        ExpectModal(ModalKind::kFileChooser, title, [&](HWND) { ChooseFile(c.path); });
        Run([&](HWND d) {
            Click(d, c.button);
            Click(d, IDOK);
        });
        EXPECT_EQ(scene.Messages(), c.messages);
        // A failed load or save leaves the record as it was, even after OK.
        EXPECT_TRUE(SameBytes(settings, Defaults()));
    }
    CloseHandle(held);
}

TEST_F(AdjustmentDialog, CopiesThatCannotBeAllocatedReport1000AndShowNoDialog) {
    for (int nth = 1; nth <= 3; ++nth) {
        // AllocationFailure(nth) makes the nth allocation fail. Each of the first three gives 0
        // and FILTER_ERROR_MEMORY, and no dialog appears, since Run queues none.
        AllocationFailure fail(nth);
        EXPECT_EQ(Run(nullptr), 0);
        EXPECT_EQ(err, FILTER_ERROR_MEMORY);
    }
    // The picture buffer is the fourth block: the dialog ends at once.
    const size_t live = LiveMemoryBlocks();
    AllocationFailure fail(4);
    EXPECT_EQ(Run(nullptr), 0);
    EXPECT_EQ(err, FILTER_ERROR_MEMORY);
    // Blocks taken before the failing one are released, so the live count matches the count before
    // the run.
    EXPECT_EQ(LiveMemoryBlocks(), live);
    EXPECT_TRUE(SameBytes(settings, Defaults()));
}

TEST_F(AdjustmentDialog, ADialogThatCannotBeCreatedReportsNoError) {
    // With the dialog instance's resources cleared, creating the dialog fails: Run returns 0 and
    // err is 0.
    RegisterResources(kDialogInstance, nullptr, nullptr);
    EXPECT_EQ(Run(nullptr), 0);
    EXPECT_EQ(err, 0);
    // The scene's strict mode records the loop that had no template.
    scene.Failures();
}

// Where a control's client area lies in the composed picture of its dialog.
POINT InComposed(HWND dialog, HWND control) {
    // The composed picture starts at the dialog's outer corner, so the client origin in screen
    // coordinates minus the frame's corner gives the position in the picture: a frame left of 100
    // and a client left of 112 give x 12.
    RECT frame{};
    GetWindowRect(dialog, &frame);
    POINT at{0, 0};
    ClientToScreen(control, &at);
    return POINT{at.x - frame.left, at.y - frame.top};
}

TEST_F(AdjustmentDialog, TheSwatchesShowTheirColoursAtTheEndsOfTheBalanceRows) {
    // Each swatch's place in dialog units and the colour of its bitmap.
    const struct {
        int id;
        RECT units;
        COLORREF colour;
    } swatches[] = {{kCyanSwatchControl, {221, 127, 229, 136}, RGB(0, 255, 255)},
                    {kRedSwatchControl, {347, 127, 355, 136}, RGB(255, 0, 0)},
                    {kMagentaSwatchControl, {221, 151, 229, 160}, RGB(255, 0, 255)},
                    {kGreenSwatchControl, {347, 151, 355, 160}, RGB(0, 255, 0)},
                    {kYellowSwatchControl, {221, 177, 229, 186}, RGB(255, 255, 0)},
                    {kBlueSwatchControl, {347, 177, 355, 186}, RGB(0, 0, 255)}};
    const auto expectSwatches = [&](HWND d, const char* when) {
        const Picture whole = ComposeWindow(d);
        for (const auto& s : swatches) {
            HWND control = GetDlgItem(d, s.id);
            RECT place = s.units;
            // MapDialogRect turns the template units into pixels using the dialog's base units.
            MapDialogRect(d, &place);
            RECT shown{};
            GetWindowRect(control, &shown);
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&shown), 2);
            // At its place, as large as its 10 x 10 bitmap inside a sunken one-pixel edge, as
            // Windows sizes a picture control.
            EXPECT_EQ(shown.left, place.left) << s.id;
            EXPECT_EQ(shown.top, place.top) << s.id;
            EXPECT_EQ(shown.right, place.left + 12) << s.id;
            EXPECT_EQ(shown.bottom, place.top + 12) << s.id;
            RECT client{};
            GetClientRect(control, &client);
            ASSERT_GE(client.right, 10) << s.id;
            ASSERT_GE(client.bottom, 10) << s.id;
            const POINT at = InComposed(d, control);
            // Every pixel of the 10 x 10 bitmap must have the swatch's colour.
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    ASSERT_EQ(whole.At(at.x + x, at.y + y), s.colour)
                        << when << " " << s.id << ": " << x << "," << y;
            // One pixel outside the client area, the left and top edges must be shadow and the
            // right and bottom edges highlight.
            EXPECT_EQ(whole.At(at.x - 1, at.y + 4), GetSysColor(COLOR_3DSHADOW)) << s.id;
            EXPECT_EQ(whole.At(at.x + 4, at.y - 1), GetSysColor(COLOR_3DSHADOW)) << s.id;
            EXPECT_EQ(whole.At(at.x + client.right, at.y + 4), GetSysColor(COLOR_3DHIGHLIGHT))
                << s.id;
            EXPECT_EQ(whole.At(at.x + 4, at.y + client.bottom), GetSysColor(COLOR_3DHIGHLIGHT))
                << s.id;
        }
    };
    // The swatches stay as they are whether the colour adjustment group is on or off.
    Run([&](HWND d) {
        expectSwatches(d, "colour adjustment off");
        Click(d, kColorAdjustSwitch);
        expectSwatches(d, "colour adjustment on");
        Click(d, IDCANCEL);
    });
}

// Saves what a dialog shows as a PNG file in the test's temporary folder, where a person can look
// at it, and reads it back.
void ExpectSavedPicture(HWND dialog, const std::string& name) {
    // Reading the PNG back and comparing sizes and every RGB value shows that the saved file holds
    // exactly the composed picture.
    const Picture whole = ComposeWindow(dialog);
    const std::string path = ::testing::TempDir() + name;
    ASSERT_TRUE(SavePng(whole, path)) << path;
    const Picture read = png_test::ReadPng(path);
    EXPECT_EQ(read.width, whole.width) << path;
    EXPECT_EQ(read.height, whole.height) << path;
    EXPECT_TRUE(read.rgb == whole.rgb) << path;
}

TEST_F(AdjustmentDialog, BothDialogsAreSavedAsPicturesAPersonCanLookAt) {
    settings.colorMatching = 1;
    // The profile dialog is opened by the set-profile click inside the script below, so its script
    // is queued before Run.
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [](HWND p) {
        ExpectSavedPicture(p, "profile_dialog.png");
        Click(p, IDCANCEL);
    });
    Run([](HWND d) {
        // Both groups are on, with changed values, so the picture shows enabled rows.
        Click(d, kColorAdjustSwitch);
        Slide(d, kGammaSlider, 170);
        Slide(d, kSaturationSlider, 12);
        Click(d, kUnsharpMaskSwitch);
        ExpectSavedPicture(d, "colour_adjustment_dialog.png");
        Click(d, kSetProfileButton);
        Click(d, IDCANCEL);
    });
}

// Both dialogs as a person reads them: in their template's 8-point MS Sans Serif, drawn with its
// substitute, every caption within its control (the labels "Magenta-Green" and "Amount(%)" have
// one and three pixels to spare in MS Sans Serif, and pass their controls in a face of Arial's
// widths), both pictures saved. The substitute's cell gives the dialogs MS Sans Serif's 6 x 13 base
// units.
TEST_F(AdjustmentDialog, EveryCaptionFitsInTheTemplatesFont) {
    settings.colorMatching = 1;
    auto expectReadable = [](HWND d, const std::string& picture) {
        reading_test::ExpectReadable(d, {u"MS Sans Serif", "Carlito", -11, picture});
        // 4 horizontal and 8 vertical dialog units make one base unit each way, so they must map
        // to the base units 6 and 13.
        RECT units{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(d, &units));
        EXPECT_EQ(units.right, 6) << picture;
        EXPECT_EQ(units.bottom, 13) << picture;
        // Every child control must use the dialog's own font.
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            EXPECT_EQ(SendMessageW(c, WM_GETFONT, 0, 0), SendMessageW(d, WM_GETFONT, 0, 0))
                << picture << " " << GetDlgCtrlID(c);
    };
    ExpectModal(ModalKind::kDialog, u"ICCSETUP", [&](HWND p) {
        expectReadable(p, "profile_dialog_read.png");
        Click(p, IDCANCEL);
    });
    Run([&](HWND d) {
        Click(d, kColorAdjustSwitch);
        Click(d, kUnsharpMaskSwitch);
        expectReadable(d, "colour_adjustment_dialog_read.png");
        Click(d, kSetProfileButton);
        Click(d, IDCANCEL);
    });
}

}  // namespace
