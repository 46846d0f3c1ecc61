/*
 * Checks ShowDriverError, which shows a driver error either as one plain message box or as a
 * message sent to terminal sessions, depending on the operating system version. MessageScene
 * records every shown message and answers each one through AnswerBySession. The return value and
 * TakeShownMessages therefore show which road was taken, and in what order. With the default
 * version, every active session gets the message and the last answer is returned. With no active
 * session, or with no session list, only the current session is reached.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/memory.h>
#include <winplat/control/messages.h>
#include <winplat/control/os_version.h>

#include "Diagnostics.h"

namespace common {

namespace {

using winplat::control::MessageRoad;
using winplat::control::MessageScene;
using winplat::control::ShownMessage;

// kText and kCaption are compared in full on every road, so a shortened text would show up as a
// mismatch.
constexpr char16_t kText[] = u"Printer driver : File error";
constexpr char16_t kCaption[] = u"Printer Driver Error";
// Every road is expected to carry this style: topmost, with the error icon.
constexpr UINT kStyle = MB_TOPMOST | MB_ICONERROR;

// Each session answers with 100 + its id, so the answer tells who answered last.
int AnswerBySession(const ShownMessage& m) {
    // A message box answers 42, so 42 from ShowDriverError means no session was used. Session 2
    // answers 100 + 2 = 102.
    return m.road == MessageRoad::kSession ? static_cast<int>(100 + m.session) : 42;
}

TEST(DriverMessage, OnWindows2000AndOlderIsAPlainMessageBox) {
    // Version 5.0 is the newest that still takes the message-box road. Major version 2 shows that
    // unknown older systems fall on the same side.
    for (auto version : {winplat::control::OsVersion{5, 0, 2195, VER_PLATFORM_WIN32_NT, 4, 0, 1},
                         winplat::control::OsVersion{2, 0, 0, VER_PLATFORM_WIN32_NT, 0, 0, 1}}) {
        // The override lasts for one loop pass, so each version is tested on its own.
        winplat::control::OsVersionOverride os(version);  // Windows 2000 and an unknown system
        MessageScene scene(AnswerBySession);
        EXPECT_EQ(ShowDriverError(kText, kCaption), 42);
        auto shown = winplat::control::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].road, MessageRoad::kMessageBox);
        // No owner window is passed, so the box has no parent.
        EXPECT_EQ(shown[0].owner, nullptr);
        EXPECT_EQ(shown[0].style, kStyle);
        EXPECT_EQ(shown[0].text, kText);
        EXPECT_EQ(shown[0].caption, kCaption);
    }
}

TEST(DriverMessage, ReachesEveryActiveSessionAndReturnsTheLastAnswer) {
    // Sessions 1 and 2 are active and 0 and 3 are disconnected, so exactly two messages are
    // expected.
    MessageScene scene(AnswerBySession, {{0, u"Services", WTSDisconnected},
                                         {1, u"Console", WTSActive},
                                         {2, u"RDP-Tcp#1", WTSActive},
                                         {3, u"RDP-Tcp#2", WTSDisconnected}});
    // Comparing the live block count before and after the call shows that the enumerated session
    // list is freed on this road.
    size_t blocks = winplat::control::LiveMemoryBlocks();
    // Session 2 answers last, so its 102 is returned and session 1's 101 is dropped.
    EXPECT_EQ(ShowDriverError(kText, kCaption), 102);
    EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);  // the session list was freed
    auto shown = winplat::control::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].road, MessageRoad::kSession);
        // Messages arrive in enumeration order, so index 0 is session 1 and index 1 is session 2.
        EXPECT_EQ(shown[i].session, i + 1);
        EXPECT_EQ(shown[i].text, kText);  // whole texts: their lengths were given in bytes
        EXPECT_EQ(shown[i].caption, kCaption);
        EXPECT_EQ(shown[i].style, kStyle);
        // A zero timeout with wait set means each send blocks until the user answers.
        EXPECT_EQ(shown[i].timeout, 0u);
        EXPECT_TRUE(shown[i].wait);
    }
}

TEST(DriverMessage, FallsBackToTheCurrentSession) {
    struct Case {
        const char* name;
        std::vector<winplat::control::Session> sessions;
        bool enumerationFails;
    } cases[] = {
        {"no active session", {{0, u"Services", WTSDisconnected}}, false},
        {"no session list", winplat::control::DefaultSessions(), true},
    };
    for (const auto& c : cases) {
        MessageScene scene(AnswerBySession, c.sessions);
        int answer;
        {
            // A count of 1 applies only to the "no session list" case. The scope ends before the
            // messages are taken.
            winplat::control::AllocationFailure noList(c.enumerationFails ? 1 : 0);
            answer = ShowDriverError(
                u"The color adjustment dialog window has already opened! "
                u"Please close the window.",
                u"Warning");
        }
        auto shown = winplat::control::TakeShownMessages();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        // Both cases fall back to WTS_CURRENT_SESSION, so the answer is 100 plus that constant.
        EXPECT_EQ(shown[0].session, WTS_CURRENT_SESSION) << c.name;
        EXPECT_EQ(shown[0].caption, u"Warning") << c.name;
        EXPECT_EQ(answer, static_cast<int>(100 + WTS_CURRENT_SESSION)) << c.name;
    }
}

}  // namespace

}  // namespace common
