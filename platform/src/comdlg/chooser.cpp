// The file choosers' modal loop, the calls recorded and the thread's extended error.
#include "comdlg/chooser.h"

#include <algorithm>

#include <mutex>
#include <optional>
#include <utility>

#include "comdlg/typed_names.h"
#include "scripted/scripted.h"

namespace winplat::comdlg {
namespace {

std::mutex callsMutex;
std::vector<control::FileChooserCall> calls;

// A running chooser: what the program asked for, and the answer once a person gave one.
struct Awaited {
    const control::FileChooserCall& call;
    std::optional<Answer> answer;
};

// The choosers running on this thread, innermost last: a script may open another chooser
// before it answers its own.
thread_local std::vector<Awaited*> awaited;

// The number of filters of a chooser: its list holds a description and a pattern for each.
DWORD FilterCount(const std::u16string& filter) {
    if (filter.empty()) return 0;
    return static_cast<DWORD>((std::count(filter.begin(), filter.end(), u'\0') + 1) / 2);
}
thread_local DWORD extendedError = 0;

}  // namespace

Answer RunChooser(control::FileChooserCall call) {
    call.thread = GetCurrentThreadId();
    {
        std::lock_guard lock(callsMutex);
        calls.push_back(call);
    }
    Awaited running{call, std::nullopt};
    awaited.push_back(&running);
    scripted::RunModalLoop(
        control::ModalKind::kFileChooser, call.title, call.owner,
        [&] { return running.answer.has_value(); }, [&] { running.answer = Answer{}; });
    awaited.pop_back();
    return std::move(*running.answer);
}

void AnswerChooser(Answer answer) {
    if (awaited.empty()) {
        scripted::FailStrict("file chooser answered with none running");
        return;
    }
    Awaited& running = *awaited.back();
    if (running.answer) return;
    if (answer.kind == Answer::Kind::kPath &&
        answer.filterIndex > FilterCount(running.call.filter)) {
        scripted::FailStrict("file chooser has no filter " + std::to_string(answer.filterIndex));
        return;
    }
    if (answer.kind == Answer::Kind::kPath && !answer.path.empty()) {
        std::u16string typed = std::move(answer.path);
        answer.path = CompleteName(running.call, typed);
        if (!Acceptable(running.call, typed, answer.path)) return;  // the chooser stays open
    }
    running.answer = std::move(answer);
}

std::vector<control::FileChooserCall> TakeCalls() {
    std::lock_guard lock(callsMutex);
    return std::exchange(calls, {});
}

void SetExtendedError(DWORD code) {
    extendedError = code;
}

DWORD ExtendedError() {
    return extendedError;
}

}  // namespace winplat::comdlg
