#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/broadcasts.h>
#include <winplat/control/memory.h>
#include <winplat/control/messages.h>
#include <wtsapi32.h>

namespace {

using winplat::control::MessageRoad;
using winplat::control::MessageScene;

// The answer is the button that MB_DEFBUTTONn picks among the style's buttons. For example,
// MB_ABORTRETRYIGNORE with MB_DEFBUTTON2 gives the second button, IDRETRY.
TEST(MessageBox, AnswersWithTheDefaultButtonWithoutAScript) {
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
    // A scene with no script, so every box takes its default button.
    MessageScene scene;
    for (const auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.style), c.answer);
    auto shown = winplat::control::TakeShownMessages();
    // One log entry per box, in call order.
    ASSERT_EQ(shown.size(), std::size(cases));
    EXPECT_EQ(shown[1].road, MessageRoad::kMessageBox);
    EXPECT_EQ(shown[1].style, static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2));
    EXPECT_EQ(shown[1].text, u"t");
    EXPECT_EQ(shown[1].caption, u"c");
    // A null caption is recorded as "Error".
    EXPECT_EQ(MessageBoxW(nullptr, u"no caption", nullptr, MB_OK), IDOK);
    EXPECT_EQ(winplat::control::TakeShownMessages()[0].caption, u"Error");
}

TEST(MessageBox, AScriptAnswers) {
    MessageScene scene([](const winplat::control::ShownMessage& m) {
        return m.text == u"Continue?" ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Continue?", u"Setup", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Done", u"Setup", MB_OK), IDOK);
}

TEST(Sessions, EnumerationListsTheSetSessionsInOneBlock) {
    MessageScene scene(nullptr, {{0, u"Services", WTSDisconnected}, {3, u"RDP-Tcp#7", WTSActive}});
    // The block count is taken before enumerating. Finding it unchanged after one WTSFreeMemory
    // shows that the whole list, names included, was one block.
    size_t blocks = winplat::control::LiveMemoryBlocks();
    PWTS_SESSION_INFOW list = nullptr;
    DWORD count = 0;
    ASSERT_TRUE(WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &list, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(list[1].SessionId, 3u);
    EXPECT_EQ(list[1].State, WTSActive);
    EXPECT_EQ(std::u16string(list[1].pWinStationName), u"RDP-Tcp#7");
    EXPECT_EQ(list[0].State, WTSDisconnected);
    WTSFreeMemory(list);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);

    // Version 1 is accepted, while version 2 is refused with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 2, &list, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // While noMemory is alive, the allocation the enumeration needs fails, so the call returns
    // FALSE.
    winplat::control::AllocationFailure noMemory(1);
    EXPECT_FALSE(WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &list, &count));
}

TEST(Sessions, MessagesAreRecordedAndAnswered) {
    // The script answers IDYES to every message.
    MessageScene scene([](const winplat::control::ShownMessage& m) { return IDYES; });
    WCHAR title[] = u"Caption";
    WCHAR text[] = u"Text";
    DWORD answer = 0;
    // The title and text lengths are byte counts; sizeof includes the terminator.
    EXPECT_TRUE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, 1, title, sizeof title, text,
                                sizeof text, MB_YESNO, 30, &answer, TRUE));
    EXPECT_EQ(answer, static_cast<DWORD>(IDYES));
    EXPECT_TRUE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, title, sizeof title,
                                text, 4, MB_OK, 0, &answer, FALSE));
    EXPECT_EQ(answer, static_cast<DWORD>(IDASYNC));  // not waited for
    EXPECT_FALSE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, 9, title, sizeof title, text,
                                 sizeof text, MB_OK, 0, &answer, TRUE));  // no such session
    auto shown = winplat::control::TakeShownMessages();
    // The send to session 9 was refused and is not logged, so only two entries remain.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].road, MessageRoad::kSession);
    EXPECT_EQ(shown[0].session, 1u);
    EXPECT_EQ(shown[0].caption, u"Caption");
    EXPECT_EQ(shown[0].text, u"Text");
    EXPECT_EQ(shown[0].timeout, 30u);
    EXPECT_EQ(shown[1].session, WTS_CURRENT_SESSION);
    EXPECT_EQ(shown[1].text, u"Te");  // the length is in bytes
    EXPECT_FALSE(shown[1].wait);
}

TEST(Broadcast, DevmodeChangeIsRecordedWithItsDeviceName) {
    // Drains any broadcasts left over from earlier tests, so the count below covers only this one.
    winplat::control::TakeBroadcasts();
    DWORD_PTR result = 1;
    EXPECT_NE(SendMessageTimeoutW(HWND_BROADCAST, WM_DEVMODECHANGE, 0,
                                  reinterpret_cast<LPARAM>(u"Brelk XV20P"), SMTO_ABORTIFHUNG, 1000,
                                  &result),
              0);
    // result starts at 1, so reading 0 shows the broadcast wrote it.
    EXPECT_EQ(result, 0u);
    auto sent = winplat::control::TakeBroadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<UINT>(WM_DEVMODECHANGE));
    EXPECT_EQ(sent[0].text, u"Brelk XV20P");
    EXPECT_EQ(sent[0].flags, static_cast<UINT>(SMTO_ABORTIFHUNG));
    EXPECT_EQ(sent[0].timeout, 1000u);
    // A handle that is neither HWND_BROADCAST nor a window fails with ERROR_INVALID_WINDOW_HANDLE
    // and is not logged.
    EXPECT_EQ(
        SendMessageTimeoutW(reinterpret_cast<HWND>(0x1234), WM_DEVMODECHANGE, 0, 0, 0, 0, &result),
        0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(winplat::control::TakeBroadcasts().empty());
}

}  // namespace
