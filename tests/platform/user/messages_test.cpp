/*
 * Checks message boxes and broadcasts against the recording scenes. With no answerer a
 * MessageScene answers each box with its default button; with one, it returns what the answerer
 * returns. TakeShownMessages hands over the record of boxes shown and empties it. A
 * WM_DEVMODECHANGE broadcast through SendMessageTimeoutW is recorded with its text, flags and
 * timeout for TakeBroadcasts.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/broadcasts.h>
#include <winplat/control/memory.h>
#include <winplat/control/messages.h>

namespace {

using winplat::control::MessageRoad;
using winplat::control::MessageScene;

TEST(MessageBox, AnswersWithTheDefaultButtonWithoutAScript) {
    // MB_DEFBUTTON1 to 4 picks the default among the style's buttons; a number past the buttons
    // falls back to the first.
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_OK | MB_DEFBUTTON4, IDOK},  // no fourth button: the first
    };
    MessageScene scene;
    for (const auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.style), c.answer);
    auto shown = winplat::control::TakeShownMessages();
    ASSERT_EQ(shown.size(), std::size(cases));
    EXPECT_EQ(shown[1].road, MessageRoad::kMessageBox);
    EXPECT_EQ(shown[1].style, static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2));
    EXPECT_EQ(shown[1].text, u"t");
    EXPECT_EQ(shown[1].caption, u"c");
    EXPECT_EQ(MessageBoxW(nullptr, u"no caption", nullptr, MB_OK), IDOK);
    // The earlier take emptied the record, so index 0 is this box; a null caption is shown as
    // "Error".
    EXPECT_EQ(winplat::control::TakeShownMessages()[0].caption, u"Error");
}

TEST(MessageBox, AScriptAnswers) {
    MessageScene scene([](const winplat::control::ShownMessage& m) {
        return m.text == u"Continue?" ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Continue?", u"Setup", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Done", u"Setup", MB_OK), IDOK);
}

TEST(Broadcast, DevmodeChangeIsRecordedWithItsDeviceName) {
    // Taken first to drop anything broadcast before this test.
    winplat::control::TakeBroadcasts();
    DWORD_PTR result = 1;
    EXPECT_NE(SendMessageTimeoutW(HWND_BROADCAST, WM_DEVMODECHANGE, 0,
                                  reinterpret_cast<LPARAM>(u"Brelk XV20P"), SMTO_ABORTIFHUNG, 1000,
                                  &result),
              0);
    // The result written back is 0, replacing the 1 set before the call.
    EXPECT_EQ(result, 0u);
    auto sent = winplat::control::TakeBroadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<UINT>(WM_DEVMODECHANGE));
    EXPECT_EQ(sent[0].text, u"Brelk XV20P");
    EXPECT_EQ(sent[0].flags, static_cast<UINT>(SMTO_ABORTIFHUNG));
    EXPECT_EQ(sent[0].timeout, 1000u);
    // A handle that names no window fails with ERROR_INVALID_WINDOW_HANDLE and is not recorded as
    // a broadcast.
    EXPECT_EQ(
        SendMessageTimeoutW(reinterpret_cast<HWND>(0x1234), WM_DEVMODECHANGE, 0, 0, 0, 0, &result),
        0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(winplat::control::TakeBroadcasts().empty());
}

}  // namespace
