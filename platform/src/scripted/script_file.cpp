// Scripts read from a text file (the format is in winplat/control/user.h), so that a program in
// another process, one a test starts, can be driven as a person would drive it. The file's
// loops join the script queue of the modal loops and its message answers the queue of the
// message boxes to come (state.h).
#include <winplat/control/file_choosers.h>
#include <winplat/control/scripted_user.h>
#include <winplat/strings.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "script_file.h"
#include "scripted.h"
#include "state.h"

namespace winplat::scripted {
namespace {

using Step = std::function<void(HWND loopWindow)>;

// Reads a whole word as a number, decimal or hexadecimal after 0x; anything left over fails, so
// "12a" gives nothing, "0x1F" gives 31 and "-1" gives -1.
std::optional<long> Number(const std::string& word) {
    if (word.empty()) return std::nullopt;
    // The size check leaves a bare "0x" in base 10, where it fails on the x.
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0') return std::nullopt;
    return value;
}

// Accepts the lower-case button names, or any number taken as the button id as it stands.
std::optional<int> Button(const std::string& word) {
    static const std::map<std::string, int> names = {
        {"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
        {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO}};
    if (auto it = names.find(word); it != names.end()) return it->second;
    if (auto n = Number(word)) return static_cast<int>(*n);
    return std::nullopt;
}

// A loop read from the file: its kind, name and steps, in order.
struct Loop {
    control::ModalKind kind;
    std::u16string name;
    std::vector<Step> steps;
};

// Reads one step of a dialog loop ("click 1"), or tells why it cannot.
std::optional<Step> DialogStep(const std::string& verb, std::istringstream& words,
                               std::string& error) {
    using namespace control;
    // These three keys take no control id; each other step reads one from the next word.
    if (verb == "tab") return [](HWND w) { PressTab(w); };
    if (verb == "enter") return [](HWND w) { PressEnter(w); };
    if (verb == "escape") return [](HWND w) { PressEscape(w); };
    static const std::set<std::string> withId = {"click", "leave", "type",
                                                 "slide", "spin",  "choose"};
    if (!withId.count(verb)) {
        error = "unknown step \"" + verb + "\"";
        return std::nullopt;
    }
    std::string idWord;
    words >> idWord;
    auto id = Number(idWord);
    if (!id) {
        error = "\"" + verb + "\" needs a control id";
        return std::nullopt;
    }
    int control = static_cast<int>(*id);
    if (verb == "click") return [control](HWND w) { Click(w, control); };
    if (verb == "leave") return [control](HWND w) { Leave(w, control); };
    // "type 1001 hello world" types "hello world": the rest of the line after the id, leading
    // blanks skipped, inner ones kept, possibly empty.
    if (verb == "type") {
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::u16string text = FromUtf8(rest);
        return [control, text](HWND w) { Type(w, control, text); };
    }
    std::string valueWord;
    words >> valueWord;
    auto value = Number(valueWord);
    if (!value) {
        error = "\"" + verb + "\" needs a control id and a number";
        return std::nullopt;
    }
    // Only slide, spin and choose reach here, each with a second number, as in "slide 1002 40";
    // choose is the last verb left.
    int n = static_cast<int>(*value);
    if (verb == "slide") return [control, n](HWND w) { Slide(w, control, n); };
    if (verb == "spin") return [control, n](HWND w) { Spin(w, control, n); };
    return [control, n](HWND w) { Choose(w, control, n); };
}

// A step of a property sheet or wizard: its own buttons and tabs, or a dialog step on the page
// that shows.
std::optional<Step> SheetStep(const std::string& verb, std::istringstream& words,
                              std::string& error) {
    using namespace control;
    // The bool each press returns is dropped.
    static const std::map<std::string, bool (*)(HWND)> buttons = {
        {"ok", PressOk},     {"cancel", PressCancel}, {"apply", PressApply},
        {"next", PressNext}, {"back", PressBack},     {"finish", PressFinish}};
    if (auto it = buttons.find(verb); it != buttons.end()) {
        auto press = it->second;
        return [press](HWND sheet) { press(sheet); };
    }
    if (verb == "wait") {
        static const std::map<std::string, int> waited = {
            {"ok", IDOK}, {"next", ID_WIZNEXT}, {"finish", ID_WIZFINISH}};
        std::string word;
        words >> word;
        auto it = waited.find(word);
        if (it == waited.end()) {
            error = "\"wait\" needs ok, next or finish";
            return std::nullopt;
        }
        const int id = it->second;
        // A person waits for a greyed button while the sheet works, then presses it.
        return [id](HWND sheet) {
            if (WaitUntil(
                    sheet, [&] { return Offered(sheet, id); }, std::chrono::seconds(60)))
                PressSheetButton(sheet, id);
        };
    }
    if (verb == "page") {
        std::string word;
        words >> word;
        auto index = Number(word);
        if (!index) {
            error = "\"page\" needs a page number";
            return std::nullopt;
        }
        int n = static_cast<int>(*index);
        return [n](HWND sheet) { SelectPage(sheet, n); };
    }
    auto step = DialogStep(verb, words, error);
    if (!step) return std::nullopt;
    // The page is looked up when the step plays, not when the file is read, so a step after "next"
    // acts on the page that "next" brought up.
    return [onPage = std::move(*step)](HWND sheet) { onPage(CurrentPage(sheet)); };
}

std::optional<Step> ChooserStep(const std::string& verb, std::istringstream& words,
                                std::string& error) {
    // Chooser steps ignore the loop window and act on the chooser through control calls; "path"
    // takes the rest of the line.
    if (verb == "cancel") return [](HWND) { control::CancelFileChooser(); };
    if (verb == "path") {
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::u16string path = FromUtf8(rest);
        return [path](HWND) { control::ChooseFile(path); };
    }
    error = "unknown file chooser step \"" + verb + "\"";
    return std::nullopt;
}

// Only these four words open a loop; message boxes have none and are answered by "message" lines.
std::optional<control::ModalKind> LoopKind(const std::string& verb) {
    if (verb == "dialog") return control::ModalKind::kDialog;
    if (verb == "sheet") return control::ModalKind::kPropertySheet;
    if (verb == "wizard") return control::ModalKind::kWizard;
    if (verb == "chooser") return control::ModalKind::kFileChooser;
    return std::nullopt;
}

// The loops and message answers of a whole file; nothing of a file with a fault is used.
struct Script {
    std::vector<Loop> loops;
    // Answers in file order, each for the next message box that no message script answers.
    std::vector<int> answers;
};

std::optional<Script> Parse(std::istream& in, std::string& error) {
    Script script;
    std::string line;
    // Every line is counted, blank and comment lines too, so a fault's number is its line in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops a trailing carriage return so files with Windows line endings read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string verb;
        // A line whose first word starts with '#' is a comment; a blank line has no verb; both are
        // skipped.
        if (!(words >> verb) || verb[0] == '#') continue;
        std::string fault;
        if (auto kind = LoopKind(verb)) {
            std::string name;
            std::getline(words >> std::ws, name);
            // The name is the rest of the line, and "*" becomes the empty name that matches any
            // loop of the kind; a missing name is a fault, and the loop pushed anyway is discarded
            // with the whole script.
            if (name.empty()) fault = "\"" + verb + "\" needs a name, or * for any";
            script.loops.push_back({*kind, name == "*" ? u"" : FromUtf8(name), {}});
        } else if (verb == "message") {
            std::string word;
            words >> word;
            if (auto button = Button(word))
                script.answers.push_back(*button);
            else
                fault = "\"message\" needs a button";
        } else if (script.loops.empty()) {
            fault = "step \"" + verb + "\" before any dialog, sheet, wizard or chooser";
        } else {
            Loop& loop = script.loops.back();
            std::optional<Step> step;
            // A step is read by the kind of the last loop header; sheets and wizards share
            // SheetStep.
            if (loop.kind == control::ModalKind::kFileChooser)
                step = ChooserStep(verb, words, fault);
            else if (loop.kind == control::ModalKind::kDialog)
                step = DialogStep(verb, words, fault);
            else
                step = SheetStep(verb, words, fault);
            if (step) loop.steps.push_back(std::move(*step));
        }
        // The first fault ends the parse, and everything read before it is dropped.
        if (!fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            return std::nullopt;
        }
    }
    return script;
}

}  // namespace

std::string LoadScriptFile(const std::string& hostPath) {
    std::ifstream in(hostPath);
    if (!in) return "cannot read " + hostPath;
    std::string error;
    auto script = Parse(in, error);
    if (!script) return hostPath + ", " + error;
    // Nothing is queued until the whole file has parsed; then its loops follow any already queued,
    // in file order, and then its answers.
    for (auto& loop : script->loops) {
        // The shared vector lets the queued script be copied while every copy plays one list of
        // steps.
        auto steps = std::make_shared<std::vector<Step>>(std::move(loop.steps));
        scripted::ExpectModal(loop.kind, std::move(loop.name), [steps](HWND window) {
            for (const auto& step : *steps) step(window);
        });
    }
    for (int answer : script->answers) QueueMessageAnswer(answer);
    return {};
}

void LoadEnvironmentScript() {
    static std::once_flag once;
    // call_once keeps later loops and message boxes from queuing the file again; a file that
    // failed is not retried.
    std::call_once(once, [] {
        const char* path = std::getenv("WINPLAT_SCRIPT");
        if (!path || !*path) return;
        std::string error = LoadScriptFile(path);
        if (error.empty()) return;
        std::fprintf(stderr, "script file %s\n", error.c_str());
        // Kept only if strict mode is already on.
        FailStrict("script file " + error);
    });
}

}  // namespace winplat::scripted
