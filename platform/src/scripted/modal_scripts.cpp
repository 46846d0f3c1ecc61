// The scripts queued for modal loops, the strict mode and the failures recorded, and the loop
// that runs a script and then cancels what is left running.
#include <winplat/strings.h>

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "script_file.h"
#include "scripted.h"
#include "state.h"

namespace winplat::scripted {
namespace {

// A queued script; an empty name lets it play for a loop of its kind with any name.
struct Queued {
    control::ModalKind kind;
    std::u16string name;
    control::ModalScript script;
};

// One lock guards the queue, the failures and the strict flag, since tests and modal loops may run
// on different threads.
std::mutex scriptsMutex;
std::deque<Queued> scripts;
std::vector<std::string> failures;
bool strict = false;

// Names a loop in failures and unused-script lists by the kind's word, picked by the enum's
// integer value, and the name when it has one, as in "dialog Open".
std::string Describe(control::ModalKind kind, const std::u16string& name) {
    static const char* const kinds[] = {"dialog", "property sheet", "wizard", "message box",
                                        "file chooser"};
    std::string text = kinds[static_cast<int>(kind)];
    return name.empty() ? text : text + " " + ToUtf8(name);
}

// Takes the oldest matching script, so scripts play in queued order: with a wildcard dialog script
// queued before one for "Open", a dialog "Open" takes the wildcard.
std::optional<control::ModalScript> TakeScript(control::ModalKind kind,
                                               const std::u16string& name) {
    std::lock_guard lock(scriptsMutex);
    for (auto it = scripts.begin(); it != scripts.end(); ++it)
        if (it->kind == kind && (it->name.empty() || it->name == name)) {
            auto script = std::move(it->script);
            scripts.erase(it);
            return script;
        }
    return std::nullopt;
}

// Dispatches the calling thread's queued messages, through the dialog manager for the loop's
// window, until none is left or the loop has ended.
void Pump(HWND window, const std::function<bool()>& ended) {
    MSG m;
    while (!ended() && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {  // for the loop that runs this one
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (!IsDialogMessageW(window, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}

}  // namespace

void RunModalLoop(control::ModalKind kind, const std::u16string& name, HWND window,
                  const std::function<bool()>& ended, const std::function<void()>& cancel) {
    // Loads the WINPLAT_SCRIPT file before the first take, so its loops are queued when a loop
    // looks.
    LoadEnvironmentScript();
    // The window's pending messages run first; a loop that ends there takes no script.
    Pump(window, ended);
    if (ended()) return;
    auto script = TakeScript(kind, name);
    if (script) {
        (*script)(window);
        // Lets what the steps posted take effect before judging whether the loop closed.
        Pump(window, ended);
        if (!ended())
            FailStrict("script for " + Describe(kind, name) + " ended without closing it");
    } else {
        FailStrict("unexpected " + Describe(kind, name));
    }
    // With or without a script, a loop still running is ended by `cancel`, so the caller never
    // waits on a person.
    if (!ended()) cancel();
}

void FailStrict(std::string failure) {
    std::lock_guard lock(scriptsMutex);
    if (strict) failures.push_back(std::move(failure));
}

void ExpectModal(control::ModalKind kind, std::u16string name, control::ModalScript script) {
    std::lock_guard lock(scriptsMutex);
    scripts.push_back({kind, std::move(name), std::move(script)});
}

void SetStrictModal(bool s) {
    std::lock_guard lock(scriptsMutex);
    strict = s;
}

std::vector<std::string> TakeModalFailures() {
    std::lock_guard lock(scriptsMutex);
    // Returns the failures and leaves the list empty, so each is reported once.
    return std::exchange(failures, {});
}

// Describes every script still queued, then drops them all, so none can match a later loop.
std::vector<std::string> TakeUnusedScripts() {
    std::lock_guard lock(scriptsMutex);
    std::vector<std::string> unused;
    for (const auto& q : scripts) unused.push_back(Describe(q.kind, q.name));
    scripts.clear();
    return unused;
}

}  // namespace winplat::scripted
