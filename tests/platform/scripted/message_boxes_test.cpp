/*
 * Checks that message boxes and beeps shown under a MessageScene are answered by its callback and
 * recorded in order, with their kind, style, text, caption and thread. While WINPLAT_MESSAGE_LOG
 * names a file, each box and beep is also written there whole. An unscripted box under a strict
 * ModalScene becomes a failure.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/user.h>

#include <cstdlib>

#include <thread>

namespace {

using namespace winplat::control;

TEST(MessageBoxes, EightBitBoxesAndBeepsAreRecordedWithTheirThread) {
    // Answers No to any box with Yes/No buttons and OK to every other box.
    MessageScene messages([](const ShownMessage& m) { return m.style & MB_YESNO ? IDNO : IDOK; });
    MessageBeep(0xFFFFFFFF);
    EXPECT_EQ(MessageBoxA(nullptr, "Gr\xC3\xBC\xC3\x9F", "Setup", MB_YESNO | MB_ICONEXCLAMATION),
              IDNO);
    DWORD worker = 0;
    int answer = 0;
    std::thread t([&] {  // a box on another thread waits for nobody
        worker = GetCurrentThreadId();
        answer = MessageBoxW(nullptr, u"busy", nullptr, MB_OK);
    });
    t.join();
    EXPECT_EQ(answer, IDOK);
    // Records come back in the order shown: the beep, the eight-bit box, then the worker's box.
    auto shown = TakeShownMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].road, MessageRoad::kBeep);
    EXPECT_EQ(shown[0].style, 0xFFFFFFFFu);
    EXPECT_EQ(shown[1].text, u"Grüß");
    EXPECT_EQ(shown[1].caption, u"Setup");
    EXPECT_EQ(shown[1].thread, GetCurrentThreadId());
    // The worker's box had a null caption, recorded as "Error".
    EXPECT_EQ(shown[2].caption, u"Error");
    EXPECT_EQ(shown[2].thread, worker);
}

// What a program in another process shows is read back from the log its environment names.
TEST(MessageBoxes, TheLogNamedInTheEnvironmentKeepsEachMessageWhole) {
    Sandbox box;
    MessageScene messages([](const ShownMessage&) { return IDOK; });
    const std::string log = box.HostPath(u"C:\\Temp\\messages.log");
    HWND owner = CreateWindowExW(0, u"Static", u"SETUP Wizard", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, nullptr, nullptr);
    // Shown before the variable is set, like the last box after it is cleared: neither may reach
    // the log.
    MessageBoxA(nullptr, "before the log", "-", MB_OK);
    setenv("WINPLAT_MESSAGE_LOG", log.c_str(), 1);
    // The backslash and the n are two plain characters and must be logged as such.
    MessageBoxA(nullptr, "Failed initializing process.\\nReboot", "SETUP Wizard",
                MB_ICONERROR | MB_SETFOREGROUND);
    MessageBeep(0xFFFFFFFF);
    // With an owner window the record's second field is true; tab, newline and backslash must
    // survive the log.
    MessageBoxW(owner, u"a\tb\nc\\", nullptr, MB_YESNO);
    unsetenv("WINPLAT_MESSAGE_LOG");
    MessageBoxA(nullptr, "after the log", "-", MB_OK);
    DestroyWindow(owner);
    const std::vector<LoggedMessage> expected = {
        {MessageRoad::kMessageBox, false, MB_ICONERROR | MB_SETFOREGROUND, u"SETUP Wizard",
         u"Failed initializing process.\\nReboot"},
        {MessageRoad::kBeep, false, 0xFFFFFFFF, u"", u""},
        {MessageRoad::kMessageBox, true, MB_YESNO, u"Error", u"a\tb\nc\\"},
    };
    EXPECT_EQ(ReadMessageLog(log), expected);
}

TEST(MessageBoxes, AnUnscriptedBoxInStrictModeIsAFailure) {
    ModalScene scene;
    MessageScene messages;
    // With no answer scripted, the box returns its default button, the second of OK and Cancel.
    EXPECT_EQ(MessageBoxW(nullptr, u"?", u"Colormatching", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(scene.Failures(),
              (std::vector<std::string>{"unexpected message box \"Colormatching\""}));
}

}  // namespace
