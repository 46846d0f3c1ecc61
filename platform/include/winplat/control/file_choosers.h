// File choosers (GetOpenFileNameA/W, GetSaveFileNameA/W), for tests: each call is recorded
// with its inputs and answered by the script queued for a ModalKind::kFileChooser loop
// (winplat/control/user.h), named by the chooser's title. The chooser has no window of its
// own: its script is given the owner window, and answers with one of the calls below, which
// act on the innermost chooser running on the calling thread. A chosen name is what a person
// typed: a bare name goes into the initial folder, a name without extension gets the default
// extension, and the name is checked against the sandbox's files as the flags ask
// (OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST for opening, OFN_OVERWRITEPROMPT for saving). A name
// that fails gets the chooser's message box (recorded and answered as every message box is,
// winplat/control/messages.h), and the chooser stays open for the script's next answer.
// Multiple selection and hooks are not offered: such a call fails with CDERR_INITIALIZATION.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <string>
#include <vector>

namespace winplat::control {

// What a program passed to a file chooser, texts widened to UTF-16.
struct FileChooserCall {
    bool save;  // GetSaveFileName rather than GetOpenFileName
    HWND owner;
    std::u16string filter;  // the whole list, its NULs kept, without the closing one
    DWORD filterIndex;
    std::u16string initialFile;  // what lpstrFile held on the call
    std::u16string initialFolder;
    std::u16string title;
    DWORD flags;
    std::u16string defaultExtension;
    DWORD bufferSize;  // nMaxFile, in characters
    DWORD thread;
};

// The calls recorded since the last call, in order; clears them.
std::vector<FileChooserCall> TakeFileChooserCalls() WINPLAT_VISIBLE;

// The answers a script gives: the user chooses `path` (after picking filter `filterIndex`,
// counted from 1; 0 keeps the one shown), cancels, or the chooser fails with `code` (what
// CommDlgExtendedError then reports).
void ChooseFile(std::u16string path, DWORD filterIndex = 0) WINPLAT_VISIBLE;
void CancelFileChooser() WINPLAT_VISIBLE;
void FailFileChooser(DWORD code) WINPLAT_VISIBLE;

}  // namespace winplat::control
