// Messages shown to the user (MessageBoxW, WTSSendMessageW) and the terminal sessions, for
// tests: each message is recorded and answered at once by a script, so nothing ever waits.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>
#include <wtsapi32.h>

#include <functional>
#include <string>
#include <vector>

namespace winplat::control {

enum class MessageRoad {
    kMessageBox,  // MessageBoxA and MessageBoxW
    kSession,     // WTSSendMessageW
    kBeep,        // MessageBeep: its sound in `style`, not answered
};

struct ShownMessage {
    MessageRoad road;
    HWND owner;     // MessageBoxW's owner window
    DWORD session;  // WTSSendMessageW's session id as passed (WTS_CURRENT_SESSION included)
    std::u16string caption;
    std::u16string text;
    UINT style;
    DWORD timeout;  // WTSSendMessageW's time-out in seconds
    bool wait;      // WTSSendMessageW waited for the answer
    DWORD thread;   // the thread that showed it
};

// Answers a message with the code of the button pressed. Without a script every message gets
// its default button (MB_DEFBUTTON1..4 of its buttons), and in strict mode
// (winplat/control/user.h) a message box without a script is recorded as unexpected.
using MessageScript = std::function<int(const ShownMessage&)>;
void SetMessageScript(MessageScript script) WINPLAT_VISIBLE;
int DefaultButton(UINT style) WINPLAT_VISIBLE;

// The messages shown since the last call, oldest first; clears them.
std::vector<ShownMessage> TakeShownMessages() WINPLAT_VISIBLE;

// The messages of programs in other processes: a process whose environment names a file in
// WINPLAT_MESSAGE_LOG appends each message box and beep to it as it is shown (the variable is
// passed on to the processes it starts). ReadMessageLog gives them back, oldest first.
struct LoggedMessage {
    MessageRoad road;
    bool owned;  // the box had an owner window
    UINT style;
    std::u16string caption;
    std::u16string text;

    bool operator==(const LoggedMessage&) const = default;
};
std::vector<LoggedMessage> ReadMessageLog(const std::string& hostPath) WINPLAT_VISIBLE;

struct Session {
    DWORD id;
    std::u16string name;
    WTS_CONNECTSTATE_CLASS state;
};

// The sessions of the local server. By default: 0 "Services" (disconnected) and 1 "Console"
// (active). A message to WTS_CURRENT_SESSION always reaches the process's own session.
void SetSessions(std::vector<Session> sessions) WINPLAT_VISIBLE;
std::vector<Session> DefaultSessions() WINPLAT_VISIBLE;

// Script and sessions for the lifetime of the object; recorded messages are cleared at both
// ends, and the defaults come back afterwards.
class MessageScene {
  public:
    explicit MessageScene(MessageScript script = nullptr,
                          std::vector<Session> sessions = DefaultSessions()) {
        TakeShownMessages();
        SetMessageScript(std::move(script));
        SetSessions(std::move(sessions));
    }
    ~MessageScene() {
        SetMessageScript(nullptr);
        SetSessions(DefaultSessions());
        TakeShownMessages();
    }
    MessageScene(const MessageScene&) = delete;
    MessageScene& operator=(const MessageScene&) = delete;
};

}  // namespace winplat::control
