// File choosers (GetOpenFileNameA/W, GetSaveFileNameA/W), for tests: each call is recorded
// with its inputs and answered by the script queued for a ModalKind::kFileChooser loop
// (winplat/control/user.h), named by the chooser's title. The chooser has no window of its
// own: its script is given the owner window, and answers with one of the calls below, which
// act on the innermost chooser running on the calling thread.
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
    DWORD bufferSize;  // nMaxFile, in characters
    DWORD thread;
};

// The calls recorded since the last call, in order; clears them.
std::vector<FileChooserCall> TakeFileChooserCalls() WINPLAT_VISIBLE;

// The answers a script gives: the user chooses `path`, cancels, or the chooser fails with
// `code` (what CommDlgExtendedError then reports).
void ChooseFile(std::u16string path) WINPLAT_VISIBLE;
void CancelFileChooser() WINPLAT_VISIBLE;
void FailFileChooser(DWORD code) WINPLAT_VISIBLE;

}  // namespace winplat::control
