// Scripted users of modal loops. A test (or a tool) queues a script for the next loop of a
// kind and name; the loop runs it once its window is up, and the script acts only as a person
// would, through the helpers of winplat/control/scripted_user.h. A loop with no script, or
// whose script returns without ending it, is cancelled, so nothing ever waits for a person;
// in strict mode both are also recorded as failures, which a test reports.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace winplat::control {

enum class ModalKind { kDialog, kPropertySheet, kWizard, kMessageBox, kFileChooser };

// Plays the user of one modal loop, given the loop's window.
using ModalScript = std::function<void(HWND window)>;

// Queues a script for the next loop of this kind whose name matches (a dialog's template
// name, "#113" for a number; an empty name matches any). Scripts are taken first in, first
// out.
void ExpectModal(ModalKind kind, std::u16string name, ModalScript script) WINPLAT_VISIBLE;
// Strict mode records an unexpected loop and a script that leaves its loop running.
void SetStrictModal(bool strict) WINPLAT_VISIBLE;
// The failures recorded since the last call ("unexpected dialog #113", ...); clears them.
std::vector<std::string> TakeModalFailures() WINPLAT_VISIBLE;
// The scripts queued and not yet used ("dialog #113"); forgets them.
std::vector<std::string> TakeUnusedScripts() WINPLAT_VISIBLE;

// Scripts in a text file, for a program in another process: the file that the environment's
// WINPLAT_SCRIPT names is read the first time a modal loop or a message box of the process
// looks for its script. One line each; blank lines and lines starting with # are ignored:
//   dialog NAME | sheet CAPTION | wizard CAPTION | chooser TITLE
//       the script of the next loop of that kind and name ("*" for any); its steps follow
//   click ID | type ID TEXT | leave ID | slide ID POS | spin ID STEPS | choose ID INDEX |
//   tab | enter | escape
//       steps of a dialog, as the helpers of winplat/control/scripted_user.h do them (numbers
//       decimal or 0x hex; TEXT is the rest of the line, in UTF-8)
//   ok | cancel | apply | next | back | finish | page INDEX
//       steps of a property sheet or wizard: a press of its button, a click on a page's tab;
//       the dialog steps act on the page that shows
//   wait ok | wait next | wait finish
//       a wait (at most a minute) until that button of the sheet can be pressed, then a press
//       of it, as a person waits while a progress page works
//   path PATH | cancel
//       the answer of a file chooser
//   message BUTTON
//       the answer of the next message box: ok, cancel, abort, retry, ignore, yes, no or a number
// A file with a fault is not used at all. LoadScriptFile queues the file at a host path now
// and returns the fault ("..., line 3: unknown step \"jump\""), or empty.
std::string LoadScriptFile(const std::string& hostPath) WINPLAT_VISIBLE;

// Strict mode for the lifetime of the object, with no script or failure left from before.
// At its end, Failures() tells what went wrong (failures and unused scripts).
class ModalScene {
  public:
    ModalScene() {
        TakeModalFailures();
        TakeUnusedScripts();
        SetStrictModal(true);
    }
    ~ModalScene() {
        SetStrictModal(false);
        TakeModalFailures();
        TakeUnusedScripts();
    }
    ModalScene(const ModalScene&) = delete;
    ModalScene& operator=(const ModalScene&) = delete;

    // What went wrong so far: the failures, then a line for each script not used; clears them.
    std::vector<std::string> Failures() {
        auto failures = TakeModalFailures();
        for (auto& unused : TakeUnusedScripts()) failures.push_back("unused script: " + unused);
        return failures;
    }
};

}  // namespace winplat::control
