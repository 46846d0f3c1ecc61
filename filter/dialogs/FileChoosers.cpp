/*
 * Wraps the common open and save dialogs. RunChooser edits a local copy of the path, so that
 * `path` changes only when a file is chosen. It shows the extended error number when the dialog
 * fails rather than being cancelled. BrowseForFile splits a previous path into a starting folder
 * and a proposed name before opening.
 */
#include "FileChoosers.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ModuleDirectory.h"

namespace filter {
namespace {

constexpr char kAllFiles[] = "All files (*.*)\0*.*\0";

enum class Chooser { kOpen, kSave };

int32_t RunChooser(Chooser kind, HWND owner, const char* title, const char* filter,
                   const char* initialFolder, PathField& path) {
    PathField file;
    CopyPath(file, path);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter ? filter : kAllFiles;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = title;
    BOOL chosen = FALSE;
    if (kind == Chooser::kOpen) {
        ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        chosen = GetOpenFileNameA(&ofn);
    } else {
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        chosen = GetSaveFileNameA(&ofn);
    }
    if (chosen) {
        CopyPath(path, file);
        return 1;
    }
    // A cancel leaves the extended error at zero, so only real failures show a message.
    if (const DWORD code = CommDlgExtendedError()) {
        char text[16];
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(code));
        MessageBoxA(owner, text, "WARNING", MB_ICONERROR);
    }
    return 0;
}

bool FolderExists(const std::string& folder) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int32_t ShowOpenFileDialog(HWND owner, const char* title, const char* filter,
                           const char* initialFolder, PathField& path) {
    return RunChooser(Chooser::kOpen, owner, title, filter, initialFolder, path);
}

int32_t ShowSaveFileDialog(HWND owner, const char* title, const char* filter, PathField& path) {
    return RunChooser(Chooser::kSave, owner, title, filter, nullptr, path);
}

int32_t BrowseForFile(const char* title, const char* filter, PathField& path) {
    // Bounded by the field, so an unterminated path is read no further than its size minus one.
    const std::string copy(path, strnlen(path, sizeof(PathField) - 1));
    PathField name;
    CopyPath(name, FileNamePart(copy.c_str()));
    // The path now holds only the proposed name; the folder goes into lpstrInitialDir instead.
    CopyPath(path, name);
    std::string folder;
    if (copy.empty()) {
        folder = ModuleDirectory();
    } else {
        // "C:\pics\a.bmp" gives "C:\pics". A path without a backslash gives the whole string,
        // which the existence check then usually clears.
        folder = copy.substr(0, copy.rfind('\\'));
        // A folder that no longer exists gives no initial folder, leaving the choice of start
        // folder to the system dialog.
        if (!FolderExists(folder)) folder.clear();
    }
    return ShowOpenFileDialog(GetActiveWindow(), title, filter,
                              folder.empty() ? nullptr : folder.c_str(), path);
}

}  // namespace filter
