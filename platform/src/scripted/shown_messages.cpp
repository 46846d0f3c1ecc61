// The messages shown to the user, recorded in order, and the script that answers them.
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include <windows.h>
#include <winplat/strings.h>

#include "message_log.h"
#include "script_file.h"
#include "scripted.h"
#include "state.h"

namespace winplat {
namespace {
// One lock guards the record, the script and the queued answers, as messages may come from any
// thread.
std::mutex messagesMutex;
std::vector<control::ShownMessage> shown;
control::MessageScript script;
std::deque<int> queuedAnswers;
}  // namespace

namespace scripted {

int ShowMessage(const control::ShownMessage& message) {
    control::ShownMessage m = message;
    m.thread = GetCurrentThreadId();
    // Only a message box loads the script file, so its answers are queued before the first box is
    // answered.
    if (m.road == control::MessageRoad::kMessageBox) LoadEnvironmentScript();
    control::MessageScript answer;
    std::optional<int> queued;
    {
        std::lock_guard lock(messagesMutex);
        shown.push_back(m);
        // Logged under the lock, so the log keeps the record's order.
        AppendToMessageLog(m);
        // The script is copied and called after the lock is released, so a script that shows a
        // message or takes the record does not lock the mutex twice.
        answer = script;
        // A queued answer is taken only by a message box and only when no message script is set.
        if (!answer && m.road == control::MessageRoad::kMessageBox && !queuedAnswers.empty()) {
            queued = queuedAnswers.front();
            queuedAnswers.pop_front();
        }
    }
    // A beep is recorded but answers 0, even with a script set.
    if (m.road == control::MessageRoad::kBeep) return 0;
    if (answer) return answer(m);
    if (queued) return *queued;
    if (m.road == control::MessageRoad::kMessageBox)
        FailStrict("unexpected message box \"" + ToUtf8(m.caption) + "\"");
    return DefaultButton(m.style);
}

void QueueMessageAnswer(int button) {
    std::lock_guard lock(messagesMutex);
    queuedAnswers.push_back(button);
}

void SetMessageScript(control::MessageScript s) {
    std::lock_guard lock(messagesMutex);
    script = std::move(s);
}

std::vector<control::ShownMessage> TakeShownMessages() {
    std::lock_guard lock(messagesMutex);
    return std::exchange(shown, {});
}

int DefaultButton(UINT style) {
    static const std::vector<int> buttons[] = {{IDOK},
                                               {IDOK, IDCANCEL},
                                               {IDABORT, IDRETRY, IDIGNORE},
                                               {IDYES, IDNO, IDCANCEL},
                                               {IDYES, IDNO},
                                               {IDRETRY, IDCANCEL},
                                               {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
    // MB_YESNOCANCEL | MB_DEFBUTTON2 gives the row {IDYES, IDNO, IDCANCEL} and index 1, so IDNO;
    // an unknown type uses the OK row, and an index past the row gives its first button, so MB_OK
    // | MB_DEFBUTTON3 gives IDOK.
    UINT type = style & MB_TYPEMASK;
    const auto& row = type < std::size(buttons) ? buttons[type] : buttons[0];
    size_t index = (style & MB_DEFMASK) >> 8;
    return index < row.size() ? row[index] : row[0];
}

}  // namespace scripted
}  // namespace winplat
