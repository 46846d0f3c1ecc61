/*
 * Tests the scripted file choosers. GetOpenFileName and GetSaveFileName, in both the wide and the
 * 8-bit forms, run the script registered with ExpectModal for the chooser's title. They write the
 * scripted answer into the caller's record, with nFileOffset and nFileExtension set, and report
 * errors through CommDlgExtendedError. Each call is recorded for TakeFileChooserCalls. Misuse,
 * such as a chooser with no script, a script that never answers, or an answer with no chooser
 * open, is recorded in the ModalScene's failures.
 */
#include <commdlg.h>
#include <gtest/gtest.h>
#include <winplat/control/file_choosers.h>
#include <winplat/control/user.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace winplat::control;

// One scripted answer and what the caller should see. `answer` runs while the chooser is open,
// `bufferSize` is in characters, and `error` is the expected CommDlgExtendedError.
struct AnswerCase {
    const char* name;
    std::function<void()> answer;
    DWORD bufferSize;
    BOOL result;
    DWORD error;
    std::u16string path;  // what the buffer holds after a success
    WORD fileOffset;
    WORD fileExtension;
    std::vector<std::string> failures;  // what strict mode records
};

TEST(FileChoosers, TheScriptedAnswerIsWrittenBackAsWindowsWritesIt) {
    // Worked offsets for "C:\data\set.ini": the name begins after 8 characters and the extension
    // after "set.", at 12. "C:\a.b" is 6 characters plus its terminator, which just fits 7. With
    // no extension, the dot in "dir.x" is ignored and the offset is 13, the terminator. A trailing
    // dot gives 0.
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
        // The script is matched by the chooser's title, "Load", and runs while GetOpenFileNameW is
        // waiting.
        ExpectModal(ModalKind::kFileChooser, u"Load", [&](HWND) { c.answer(); });
        std::vector<WCHAR> buffer(c.bufferSize, u'?');
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = buffer.data();
        // The first character is zeroed so the chooser starts with no initial file name.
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
        // Draining the recorded calls keeps each case's calls from reaching the next.
        TakeFileChooserCalls();
    }
}

// "C:\Grüß\profile.icc" takes 21 bytes in UTF-8, 22 with its terminator, so an 8-byte buffer is
// too small. The required size is written as a WORD into the buffer's first two bytes.
TEST(FileChoosers, EightBitInputsAreRecordedAndATooLongPathLeavesItsSize) {
    ModalScene scene;
    ExpectModal(ModalKind::kFileChooser, u"", [](HWND) { ChooseFile(u"C:\\Grüß\\profile.icc"); });
    char file[8] = "old.icc";
    OPENFILENAMEA ofn{};
    // The older, shorter record size is accepted too.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = reinterpret_cast<HWND>(0x1234);
    ofn.lpstrFilter = "Icc Profile (*.icc)\0*.icc;*.icm\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // The initial folder is given as UTF-8 bytes, and the recorded call shows it as u"C:\Grüß".
    ofn.lpstrInitialDir = "C:\\Gr\xC3\xBC\xC3\x9F";
    ofn.lpstrTitle = "OPEN Icc profile";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed;
    // memcpy reads the WORD out of the char buffer without assuming alignment.
    std::memcpy(&needed, file, sizeof needed);
    EXPECT_EQ(needed, std::strlen("C:\\Gr\xC3\xBC\xC3\x9F\\profile.icc") + 1);

    auto calls = TakeFileChooserCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].save);
    EXPECT_EQ(calls[0].owner, ofn.hwndOwner);
    // The length 31 keeps the null between the filter's name and its pattern. The closing double
    // null is not part of the recorded string.
    EXPECT_EQ(calls[0].filter, std::u16string(u"Icc Profile (*.icc)\0*.icc;*.icm", 31));
    EXPECT_EQ(calls[0].filterIndex, 1u);
    // The initial file is what lpstrFile held before the call.
    EXPECT_EQ(calls[0].initialFile, u"old.icc");
    EXPECT_EQ(calls[0].initialFolder, u"C:\\Grüß");
    EXPECT_EQ(calls[0].title, u"OPEN Icc profile");
    EXPECT_EQ(calls[0].flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(calls[0].bufferSize, 8u);
    EXPECT_TRUE(scene.Failures().empty());
}

// A null record, a record size of 12 and a zero-length buffer are each rejected before any chooser
// opens, so no call is recorded.
TEST(FileChoosers, BadRecordsAndUnscriptedChoosersFailClearly) {
    ModalScene scene;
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
    // The expected list holds only this new failure, not the one before it.
    ChooseFile(u"C:\\late.ini");  // an answer with no chooser running
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"file chooser answered with none running"}));
    TakeFileChooserCalls();
}

}  // namespace
