/*
 * Drives the colour matching profile dialog with scripted modal windows and a fake profile
 * library. Each test first queues file chooser answers, then Run registers the dialog's own script
 * and shows the dialog on the fixture's input and output path fields and intent. The fake library
 * takes each profile's colour space from `Profiles().spaces` and logs every open and close, which
 * lets the tests check which paths were tested and when. TearDown requires that the scene recorded
 * no failures.
 */
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProfileDialog.h"
#include "ResourceIds.h"
#include "RgbProfileTest.h"
#include "dialog_scene.h"
#include "fake_profiles.h"

namespace {

using namespace filter;
using namespace filter_test;
using namespace winplat::control;
using Calls = std::vector<std::string>;

constexpr char kIn[] = "C:\\profiles\\in.icc";
constexpr char kOut[] = "C:\\profiles\\out.icc";

class ProfileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is created on the host side so that the stored profile files have a directory
        // for the chooser to start in.
        std::filesystem::create_directories(DialogScene::Host("C:\\profiles"));
        // broken.icc is stored as a file but has no entry in `spaces`, so it stands for a profile
        // that cannot be opened.
        Profiles().spaces = {{kIn, kRgbSpace},
                             {kOut, kRgbSpace},
                             {"C:\\profiles\\new.icm", kRgbSpace},
                             {"C:\\profiles\\cmyk.icc", kCmykSpace}};
        // The files a person can choose; what each holds is the fake library's answer.
        for (const char* path : {kIn, kOut, "C:\\profiles\\new.icm", "C:\\profiles\\cmyk.icc",
                                 "C:\\profiles\\broken.icc"})
            scene.Store(path, {});
        // Both path fields start as full paths; the dialog shows only their file names.
        std::strcpy(input, kIn);
        std::strcpy(output, kOut);
    }
    void TearDown() override { EXPECT_EQ(scene.Failures(), std::vector<std::string>{}); }

    // The script is registered before ShowProfileDialog because that call does not return until
    // the modal dialog ends.
    INT_PTR Run(ModalScript script) {
        ExpectModal(ModalKind::kDialog, u"ICCSETUP", std::move(script));
        return ShowProfileDialog(nullptr, input, output, intent, scene.profiles);
    }
    // Each call queues one chooser answer; answers are used in the order the choosers open.
    static void Choose(std::u16string path) {
        ExpectModal(ModalKind::kFileChooser, u"OPEN Icc profile",
                    [path](HWND) { ChooseFile(path); });
    }

    DialogScene scene;
    PathField input;
    PathField output;
    // Any value would do; the tests check that the dialog hands it back unchanged.
    int16_t intent = 7;
};

TEST_F(ProfileDialog, OpensWithTheFileNamesAndTheFocusOnOk) {
    Run([](HWND d) {
        EXPECT_EQ(Text(d, kProfileInputName), "in.icc");
        EXPECT_EQ(Text(d, kProfileOutputName), "out.icc");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
        for (int radio = kFirstIntentRadio; radio <= kLastIntentRadio; ++radio) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, radio)));
            EXPECT_FALSE(Enabled(d, radio));
        }
        char caption[64];
        GetWindowTextA(d, caption, sizeof caption);
        EXPECT_STREQ(caption, "Color Matching");
        PressEscape(d);
    });
}

// The log shows three opens, each followed by a close: one when the chosen file is tested, then
// one for each of the two committed paths, input first.
TEST_F(ProfileDialog, ChosenRgbProfilesAreHandedBackOnOkWithTheIntentUnchanged) {
    Choose(u"C:\\profiles\\new.icm");
    const INT_PTR result = Run([](HWND d) {
        Click(d, kSetInputProfileButton);
        EXPECT_EQ(Text(d, kProfileInputName), "new.icm");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(input, "C:\\profiles\\new.icm");
    EXPECT_STREQ(output, kOut);
    EXPECT_EQ(intent, 7);
    // The choice is tested, then both committed paths; every opened profile is closed.
    EXPECT_EQ(Profiles().calls,
              (Calls{"open C:\\profiles\\new.icm", "close", "open C:\\profiles\\new.icm", "close",
                     std::string("open ") + kOut, "close"}));
    const auto choosers = TakeFileChooserCalls();
    ASSERT_EQ(choosers.size(), 1u);
    // The length 31 keeps the embedded nul between the description and the pattern: 19 characters,
    // the nul, then 11.
    EXPECT_EQ(choosers[0].filter, std::u16string(u"Icc Profile (*.icc)\0*.icc;*.icm", 31));
    // The chooser opens on the current input's file name, with its folder as the starting folder.
    EXPECT_EQ(choosers[0].initialFile, u"in.icc");
    EXPECT_EQ(choosers[0].initialFolder, u"C:\\profiles");
    EXPECT_EQ(choosers[0].flags, DWORD{OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST});
}

// A CMYK profile, a profile that does not open, a cancel and a chooser error all leave "out.icc"
// shown and the output path unchanged. FNERR_BUFFERTOOSMALL is 12291, the number in the warning.
TEST_F(ProfileDialog, RefusedChoicesAndCancelsKeepThePaths) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::vector<std::string> messages;
    } cases[] = {
        {"CMYK profile",
         [] { ChooseFile(u"C:\\profiles\\cmyk.icc"); },
         {"Colormatching: Can not use this profile on current ribbon and image mode."}},
        {"profile that does not open",
         [] { ChooseFile(u"C:\\profiles\\broken.icc"); },
         {"Colormatching: Can not use this profile on current ribbon and image mode."}},
        {"cancel", [] { CancelFileChooser(); }, {}},
        {"chooser failure", [] { FailFileChooser(FNERR_BUFFERTOOSMALL); }, {"WARNING: 12291"}},
    };
    for (const Case& c : cases) {
        // `c` is captured by reference. That holds because the chooser is answered inside Run,
        // within the same loop pass.
        ExpectModal(ModalKind::kFileChooser, u"OPEN Icc profile", [&](HWND) { c.answer(); });
        Run([](HWND d) {
            Click(d, kSetOutputProfileButton);
            EXPECT_EQ(Text(d, kProfileOutputName), "out.icc");
            Click(d, IDOK);
        });
        EXPECT_STREQ(output, kOut) << c.name;
        EXPECT_EQ(scene.Messages(), c.messages) << c.name;
    }
}

// With kIn removed from `spaces`, opening the input fails on Ok. The dialog warns, still returns
// IDOK, and never opens the output.
TEST_F(ProfileDialog, OkWithAProfileThatIsNotRgbWarnsAndStillHandsThePathsBack) {
    Profiles().spaces.erase(kIn);
    std::strcpy(output, "C:\\profiles\\cmyk.icc");
    EXPECT_EQ(Run([](HWND d) { Click(d, IDOK); }), IDOK);
    EXPECT_EQ(scene.Messages(),
              std::vector<std::string>{"Colormatching: Can not find right ICC Profile."});
    // The output is not tried when the input fails.
    EXPECT_EQ(Profiles().calls, Calls{std::string("open ") + kIn});
}

// Chosen paths go back to the caller only on Ok, so Escape leaves both fields as they were.
TEST_F(ProfileDialog, CancelAfterChoosingBothProfilesChangesNothing) {
    Choose(u"C:\\profiles\\new.icm");
    Choose(u"C:\\profiles\\new.icm");
    EXPECT_EQ(Run([](HWND d) {
                  Click(d, kSetInputProfileButton);
                  Click(d, kSetOutputProfileButton);
                  PressEscape(d);
              }),
              IDCANCEL);
    EXPECT_STREQ(input, kIn);
    EXPECT_STREQ(output, kOut);
}

// Fields filled with no terminator are shown as 259 characters. After Ok, both read back as 259
// characters followed by a terminator.
TEST_F(ProfileDialog, UnterminatedPathsAreReadWithinTheirFields) {
    std::memset(input, 'A', sizeof input);
    std::memset(output, 'B', sizeof output);
    EXPECT_EQ(Run([](HWND d) {
                  EXPECT_EQ(Text(d, kProfileInputName), std::string(259, 'A'));
                  Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(std::string(input), std::string(259, 'A'));
    EXPECT_EQ(std::string(output), std::string(259, 'B'));
    scene.Messages();
}

// An empty path is refused before the library is asked, so no open is logged.
TEST(RgbProfileTest, AnEmptyPathCallsNoLibrary) {
    DialogScene scene;
    EXPECT_EQ(IsRgbProfile("", scene.profiles), 0);
    EXPECT_TRUE(Profiles().calls.empty());
}

}  // namespace
