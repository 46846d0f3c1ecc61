/*
 * Tests GetOpenFileName and GetSaveFileName as winplat answers them. A ModalScene plus ExpectModal
 * sets up a script that answers the chooser with ChooseFile, CancelFileChooser or FailFileChooser.
 * Each test then checks what is written back into the OPENFILENAME record, CommDlgExtendedError,
 * the call recorded by TakeFileChooserCalls and the failures the scene collects. The TypedNames
 * tests run over a Sandbox file system so typed names can be completed and checked against real
 * files, while a MessageScene answers the warning boxes the chooser shows. Each case builds its
 * own scene and drains the recorded calls at its end.
 */
#include <commdlg.h>
#include <gtest/gtest.h>
#include <winplat/control/file_choosers.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/user.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace winplat::control;

// One scripted answer and what GetOpenFileNameW must report for it. Path and the two offsets are
// checked only when result is TRUE, so failing cases leave them defaulted.
struct AnswerCase {
    const char* name;
    std::function<void()> answer;
    DWORD bufferSize;
    BOOL result;
    DWORD error;
    std::u16string path;  // what the buffer holds after a success
    // Index just after the last backslash. fileExtension is the index just after the file name's
    // last dot: the path's length when the name has no dot, and 0 when the dot is last.
    WORD fileOffset;
    WORD fileExtension;
    std::vector<std::string> failures;  // what strict mode records
};

// In "path", C:\data\set.ini gives offset 8 at s and extension 12 at i. "Path just fitting" needs
// 6 characters plus the terminator, so it fits a 7-character buffer. In "no extension" the dot in
// dir.x is ignored and 13 is the path's length.
TEST(FileChoosers, TheScriptedAnswerIsWrittenBackAsWindowsWritesIt) {
    const std::vector<AnswerCase> cases = {
        {"path", [] { ChooseFile(u"C:\\data\\set.ini"); }, 260, TRUE, 0, u"C:\\data\\set.ini", 8,
         12},
        {"path just fitting", [] { ChooseFile(u"C:\\a.b"); }, 7, TRUE, 0, u"C:\\a.b", 3, 5},
        {"no extension", [] { ChooseFile(u"C:\\dir.x\\name"); }, 260, TRUE, 0, u"C:\\dir.x\\name",
         9, 13},
        {"dot last", [] { ChooseFile(u"C:\\name."); }, 260, TRUE, 0, u"C:\\name.", 3, 0},
        {"empty path", [] { ChooseFile(u""); }, 260, FALSE, FNERR_INVALIDFILENAME},
        {"cancel", [] { CancelFileChooser(); }, 260, FALSE, 0},
        {"failure", [] { FailFileChooser(CDERR_DIALOGFAILURE); }, 260, FALSE, CDERR_DIALOGFAILURE},
        {"script without answer",
         [] {},
         260,
         FALSE,
         0,
         u"",
         0,
         0,
         {"script for file chooser Load ended without closing it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScene scene;
        // The script runs for the chooser titled Load and must close it. If it does not, strict
        // mode records the failure seen in the last case.
        ExpectModal(ModalKind::kFileChooser, u"Load", [&](HWND) { c.answer(); });
        // Filling the buffer with ? makes a missing terminator show up in the compared string.
        // Clearing only the first character makes the initial file empty.
        std::vector<WCHAR> buffer(c.bufferSize, u'?');
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = buffer.data();
        ofn.lpstrFile[0] = 0;
        ofn.nMaxFile = c.bufferSize;
        ofn.lpstrTitle = u"Load";
        EXPECT_EQ(GetOpenFileNameW(&ofn), c.result);
        EXPECT_EQ(CommDlgExtendedError(), c.error);
        if (c.result) {
            EXPECT_EQ(std::u16string(buffer.data()), c.path);
            EXPECT_EQ(ofn.nFileOffset, c.fileOffset);
            EXPECT_EQ(ofn.nFileExtension, c.fileExtension);
        }
        EXPECT_EQ(scene.Failures(), c.failures);
        // Drains the recorded call so each case starts with none.
        TakeFileChooserCalls();
    }
}

TEST(FileChoosers, EightBitInputsAreRecordedAndATooLongPathLeavesItsSize) {
    ModalScene scene;
    ExpectModal(ModalKind::kFileChooser, u"", [](HWND) { ChooseFile(u"C:\\Grüß\\profile.icc"); });
    // Seven characters plus the terminator fill the buffer exactly, and they are passed on as the
    // initial file.
    char file[8] = "old.icc";
    OPENFILENAMEA ofn{};
    // The shorter version-4.00 record size is accepted here.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = reinterpret_cast<HWND>(0x1234);
    ofn.lpstrFilter = "Icc Profile (*.icc)\0*.icc;*.icm\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // These eight-bit strings are read as UTF-8, since the recorded folder compares equal to the
    // sixteen-bit text.
    ofn.lpstrInitialDir = "C:\\Gr\xC3\xBC\xC3\x9F";
    ofn.lpstrTitle = "OPEN Icc profile";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A save chooser is shown even though the title says OPEN, and calls[0].save confirms which
    // function ran.
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed;
    // When the buffer is too small, its first two bytes hold the size needed: the eight-bit path's
    // byte count plus its terminator, 21 + 1 = 22, which exceeds 8.
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, std::strlen("C:\\Gr\xC3\xBC\xC3\x9F\\profile.icc") + 1);

    auto calls = TakeFileChooserCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].save);
    EXPECT_EQ(calls[0].owner, ofn.hwndOwner);
    // The filter list's closing double terminator is dropped while the inner null is kept, giving
    // 19 + 1 + 11 = 31 characters.
    EXPECT_EQ(calls[0].filter, std::u16string(u"Icc Profile (*.icc)\0*.icc;*.icm", 31));
    EXPECT_EQ(calls[0].filterIndex, 1u);
    EXPECT_EQ(calls[0].initialFile, u"old.icc");
    EXPECT_EQ(calls[0].initialFolder, u"C:\\Grüß");
    EXPECT_EQ(calls[0].title, u"OPEN Icc profile");
    EXPECT_EQ(calls[0].flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    // The recorded size is nMaxFile as given, not the length of the chosen path.
    EXPECT_EQ(calls[0].bufferSize, 8u);
    EXPECT_TRUE(scene.Failures().empty());
}

TEST(FileChoosers, BadRecordsAndUnscriptedChoosersFailClearly) {
    ModalScene scene;
    // A null record, a wrong lStructSize (12 here) and a zero nMaxFile are each refused before any
    // call is recorded. The empty check below confirms this.
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    WCHAR file[4] = u"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = 12;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 4;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    ofn.lStructSize = sizeof ofn;
    ofn.nMaxFile = 0;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    EXPECT_TRUE(TakeFileChooserCalls().empty());

    ofn.nMaxFile = 4;
    ofn.lpstrTitle = u"Save settings";
    EXPECT_FALSE(GetSaveFileNameW(&ofn));  // nobody to answer: cancelled
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"unexpected file chooser Save settings"}));
    ChooseFile(u"C:\\late.ini");  // an answer with no chooser running
    // Failures returns only what was recorded since the previous call, so this check sees just the
    // late answer.
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"file chooser answered with none running"}));
    TakeFileChooserCalls();
}

// A file chooser over a sandbox holding C:\data\set.ini and the folder C:\empty.
class TypedNames : public ::testing::Test {
  protected:
    // The Sandbox member is constructed before SetUp runs, so these calls land in the sandbox.
    // CREATE_NEW fails if the file already exists, and the assert then stops the test.
    void SetUp() override {
        CreateDirectoryW(u"C:\\data", nullptr);
        CreateDirectoryW(u"C:\\empty", nullptr);
        HANDLE f = CreateFileW(u"C:\\data\\set.ini", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    Sandbox sandbox;
};

// Relative names resolve against lpstrInitialDir C:\data, so set.ini becomes C:\data\set.ini. Only
// the first three characters of the default extension are appended: "inix" turns set into set.ini,
// yet the recorded call keeps inix. A refused name shows a box and reopens the chooser for the
// next typed name.
TEST_F(TypedNames, AChosenNameIsCompletedAndCheckedAsTheFlagsAsk) {
    struct Case {
        const char* name;
        bool save;
        DWORD flags;
        const char16_t* defaultExtension;
        std::vector<std::u16string> typed;  // each answer the person gives, in order
        std::vector<int> buttons;           // the answers to the message boxes, in order
        std::u16string path;                // what the chooser returns; empty: cancelled
        std::vector<std::u16string> told;   // the message boxes' texts
    } cases[] = {
        {"existing file",
         false,
         OFN_FILEMUSTEXIST,
         nullptr,
         {u"C:\\data\\set.ini"},
         {},
         u"C:\\data\\set.ini"},
        {"missing file, then an existing one",
         false,
         OFN_FILEMUSTEXIST,
         nullptr,
         {u"C:\\data\\none.ini", u"set.ini"},
         {IDOK},
         u"C:\\data\\set.ini",
         {u"C:\\data\\none.ini\nFile not found.\nCheck the file name and try again."}},
        {"missing folder",
         false,
         OFN_FILEMUSTEXIST,
         nullptr,
         {u"C:\\gone\\set.ini"},
         {IDOK},
         u"",
         {u"C:\\gone\\set.ini\nPath does not exist.\nCheck the path and try again."}},
        {"a folder is no file",
         false,
         OFN_FILEMUSTEXIST,
         nullptr,
         {u"C:\\empty"},
         {IDOK},
         u"",
         {u"C:\\empty\nFile not found.\nCheck the file name and try again."}},
        {"unchecked", false, 0, nullptr, {u"C:\\gone\\x.ini"}, {}, u"C:\\gone\\x.ini"},
        {"default extension",
         false,
         OFN_FILEMUSTEXIST,
         u"inix",
         {u"set"},
         {},
         u"C:\\data\\set.ini"},
        {"an extension typed is kept",
         true,
         0,
         u"ini",
         {u"C:\\empty\\a.b.c"},
         {},
         u"C:\\empty\\a.b.c"},
        {"saving needs only the folder",
         true,
         OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
         u"ini",
         {u"C:\\empty\\new"},
         {},
         u"C:\\empty\\new.ini"},
        {"saving into a missing folder",
         true,
         OFN_PATHMUSTEXIST,
         nullptr,
         {u"C:\\gone\\new.ini", u"C:\\new.ini"},
         {IDOK},
         u"C:\\new.ini",
         {u"C:\\gone\\new.ini\nPath does not exist.\nCheck the path and try again."}},
        {"replace: yes",
         true,
         OFN_OVERWRITEPROMPT,
         u"ini",
         {u"set"},
         {IDYES},
         u"C:\\data\\set.ini",
         {u"set.ini already exists.\nDo you want to replace it?"}},
        {"replace: no, then another name",
         true,
         OFN_OVERWRITEPROMPT,
         nullptr,
         {u"set.ini", u"other.ini"},
         {IDNO},
         u"C:\\data\\other.ini",
         {u"set.ini already exists.\nDo you want to replace it?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScene scene;
        std::vector<int> buttons = c.buttons;
        // Answers the boxes in order and returns IDCANCEL once the list runs out. The emptiness
        // check below makes sure every scripted button was used.
        MessageScene boxes([&](const ShownMessage&) {
            int button = buttons.empty() ? IDCANCEL : buttons.front();
            if (!buttons.empty()) buttons.erase(buttons.begin());
            return button;
        });
        ExpectModal(ModalKind::kFileChooser, u"", [&](HWND) {
            // Each refused name brings the chooser back for the next one, so later names matter
            // only after a refusal.
            for (const auto& typed : c.typed) ChooseFile(typed);
            CancelFileChooser();  // when no answer was accepted
        });
        WCHAR file[260] = u"";
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = reinterpret_cast<HWND>(0x77);
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        ofn.lpstrInitialDir = u"C:\\data";
        ofn.lpstrDefExt = c.defaultExtension;
        ofn.Flags = c.flags;
        BOOL chosen = c.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
        EXPECT_EQ(chosen, !c.path.empty());
        EXPECT_EQ(chosen ? std::u16string(file) : u"", c.path);
        std::vector<std::u16string> told;
        for (const auto& m : TakeShownMessages()) {
            told.push_back(m.text);
            EXPECT_EQ(m.owner, ofn.hwndOwner);
            // The overwrite question, the only box with MB_YESNO here, has its own caption. Other
            // warnings take the chooser's default title for opening or saving.
            EXPECT_EQ(m.caption, m.style & MB_YESNO ? u"Confirm Save As"
                                 : c.save           ? u"Save As"
                                                    : u"Open");
        }
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(buttons.empty());
        EXPECT_TRUE(scene.Failures().empty());
        auto calls = TakeFileChooserCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].defaultExtension, c.defaultExtension ? c.defaultExtension : u"");
    }
}

// Picked 0 keeps the given index, and a given 0 comes back as 1. Picked 3 is beyond the two
// filters, so it is refused, recorded as a failure, and the index stays 1.
TEST_F(TypedNames, TheFilterIndexGoesInAndComesBack) {
    struct Case {
        DWORD given;
        DWORD picked;
        DWORD returned;
        std::vector<std::string> failures;
    } cases[] = {
        {0, 0, 1, {}}, {2, 0, 2, {}}, {1, 2, 2, {}}, {1, 3, 1, {"file chooser has no filter 3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        ModalScene scene;
        ExpectModal(ModalKind::kFileChooser, u"", [&](HWND) {
            ChooseFile(u"C:\\data\\set.ini", c.picked);
            ChooseFile(u"C:\\data\\set.ini");  // taken when the pick was refused
        });
        char file[260] = "";
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = "Settings\0*.ini\0All files (*.*)\0*.*\0";
        ofn.nFilterIndex = c.given;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        EXPECT_TRUE(GetOpenFileNameA(&ofn));
        // The recorded index is the one given, 0 included, before any defaulting.
        EXPECT_EQ(TakeFileChooserCalls().at(0).filterIndex, c.given);
        EXPECT_EQ(ofn.nFilterIndex, c.returned);
        EXPECT_EQ(scene.Failures(), c.failures);
    }
}

TEST_F(TypedNames, MultipleSelectionAndHooksAreRefused) {
    // Both flag sets are refused up front with CDERR_INITIALIZATION, with no recorded call and no
    // strict-mode failure, so no script is needed.
    for (DWORD flags : {DWORD{OFN_ALLOWMULTISELECT}, DWORD{OFN_ENABLEHOOK | OFN_EXPLORER}}) {
        ModalScene scene;
        WCHAR file[16] = u"";
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 16;
        ofn.Flags = flags;
        EXPECT_FALSE(GetOpenFileNameW(&ofn));
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
        EXPECT_TRUE(TakeFileChooserCalls().empty());
        EXPECT_TRUE(scene.Failures().empty());
    }
}

}  // namespace
