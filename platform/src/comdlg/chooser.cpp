// The file choosers' modal loop, the calls recorded and the thread's extended error.
#include "comdlg/chooser.h"

#include <mutex>
#include <optional>
#include <utility>

#include "user/modal_loop.h"

namespace winplat::comdlg {
namespace {

std::mutex callsMutex;
std::vector<control::FileChooserCall> calls;

// The answers awaited by the choosers running on this thread, innermost last: a script may
// open another chooser before it answers its own.
thread_local std::vector<std::optional<Answer>*> awaited;
thread_local DWORD extendedError = 0;

}  // namespace

Answer RunChooser(control::FileChooserCall call) {
    call.thread = GetCurrentThreadId();
    {
        std::lock_guard lock(callsMutex);
        calls.push_back(call);
    }
    std::optional<Answer> answer;
    awaited.push_back(&answer);
    user::RunModalLoop(
        control::ModalKind::kFileChooser, call.title, call.owner,
        [&] { return answer.has_value(); }, [&] { answer = Answer{}; });
    awaited.pop_back();
    return std::move(*answer);
}

void AnswerChooser(Answer answer) {
    if (awaited.empty()) {
        user::FailStrict("file chooser answered with none running");
        return;
    }
    auto& slot = *awaited.back();
    if (!slot) slot = std::move(answer);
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
