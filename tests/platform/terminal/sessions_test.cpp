/*
 * Checks the platform's session calls against a MessageScene that sets the sessions and answers
 * messages. WTSEnumerateSessionsW returns the scene's sessions in one block that WTSFreeMemory
 * gives back. WTSSendMessageW records each message it accepts, in order, and TakeShownMessages
 * hands that record over. The enumeration test compares LiveMemoryBlocks before and after the
 * free, so a leaked block fails it. The message test reads the record only after all three sends.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/memory.h>
#include <winplat/control/messages.h>
#include <wtsapi32.h>

namespace {

using winplat::control::MessageRoad;
using winplat::control::MessageScene;

TEST(Sessions, EnumerationListsTheSetSessionsInOneBlock) {
    // The test expects the sessions back in the order given here, so index 1 is the active one
    // with id 3.
    MessageScene scene(nullptr, {{0, u"Services", WTSDisconnected}, {3, u"RDP-Tcp#7", WTSActive}});
    // Counted before the enumeration, so the equality after WTSFreeMemory shows that the free
    // returned everything the call allocated.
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

    // Only the version argument differs from the call above: 1 is accepted and 2 fails with
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 2, &list, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // While noMemory lives, the same valid call must report failure instead of returning a list.
    winplat::control::AllocationFailure noMemory(1);
    EXPECT_FALSE(WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &list, &count));
}

TEST(Sessions, MessagesAreRecordedAndAnswered) {
    MessageScene scene([](const winplat::control::ShownMessage& m) { return IDYES; });
    WCHAR title[] = u"Caption";
    WCHAR text[] = u"Text";
    DWORD answer = 0;
    // sizeof counts the ending null, yet the recorded caption and text stop before it; with wait
    // TRUE the answerer's IDYES comes back in answer.
    EXPECT_TRUE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, 1, title, sizeof title, text,
                                sizeof text, MB_YESNO, 30, &answer, TRUE));
    EXPECT_EQ(answer, static_cast<DWORD>(IDYES));
    // The text length here is 4 bytes, so only two UTF-16 characters are taken.
    EXPECT_TRUE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, title, sizeof title,
                                text, 4, MB_OK, 0, &answer, FALSE));
    EXPECT_EQ(answer, static_cast<DWORD>(IDASYNC));  // not waited for
    // A refused send leaves nothing in the record, which is why it holds two messages, not three.
    EXPECT_FALSE(WTSSendMessageW(WTS_CURRENT_SERVER_HANDLE, 9, title, sizeof title, text,
                                 sizeof text, MB_OK, 0, &answer, TRUE));  // no such session
    auto shown = winplat::control::TakeShownMessages();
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

}  // namespace
