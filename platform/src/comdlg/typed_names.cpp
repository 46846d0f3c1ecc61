// The completion and the checks of a name typed into a file chooser.
#include "comdlg/typed_names.h"

#include <commdlg.h>

namespace winplat::comdlg {
namespace {

// The colon counts as a separator, so in "C:file" the name part starts at 2.
constexpr std::u16string_view kSeparators = u"\\/:";

// Where the file-name part of a path starts.
size_t NameStart(const std::u16string& path) {
    size_t separator = path.find_last_of(kSeparators);
    return separator == path.npos ? 0 : separator + 1;
}

bool IsFolder(const std::u16string& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::u16string& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder of a full name exists; a bare name lies in the current folder, which does.
bool FolderExists(const std::u16string& path) {
    size_t name = NameStart(path);
    if (name == 0) return true;
    std::u16string folder = path.substr(0, name);
    // Besides the root, "C:" from "C:file" and a one-character folder such as "\" are queried as
    // they are.
    if (folder.size() > 1 && folder.back() != u':' && folder[folder.size() - 2] != u':')
        folder.pop_back();  // "C:\data\" is the folder "C:\data"; "C:\" stays the root
    return IsFolder(folder);
}

int Tell(const control::FileChooserCall& call, const std::u16string& text, UINT style,
         const char16_t* caption = nullptr) {
    // The caption falls back from the program's title to "Save As" or "Open".
    std::u16string title = !call.title.empty() ? call.title : call.save ? u"Save As" : u"Open";
    return MessageBoxW(call.owner, text.c_str(), caption ? caption : title.c_str(), style);
}

}  // namespace

std::u16string CompleteName(const control::FileChooserCall& call, const std::u16string& typed) {
    std::u16string path = typed;
    // Only a name with no separator or colon moves, and only when an initial folder was given:
    // "C:\docs" and "a.txt" give "C:\docs\a.txt".
    if (typed.find_first_of(kSeparators) == typed.npos && !call.initialFolder.empty()) {
        path = call.initialFolder;
        if (kSeparators.find(path.back()) == kSeparators.npos) path += u'\\';
        path += typed;
    }
    // The dot is looked for only in the name part: with "html" as default, "C:\a.b\page" becomes
    // "C:\a.b\page.htm".
    if (!call.defaultExtension.empty() && path.find(u'.', NameStart(path)) == path.npos)
        path += u"." + call.defaultExtension.substr(0, 3);
    return path;
}

bool Acceptable(const control::FileChooserCall& call, const std::u16string& typed,
                const std::u16string& path) {
    // The checks run folder, then file, then overwrite; the first that fails shows its box and
    // ends the call.
    bool fileMustExist = !call.save && (call.flags & OFN_FILEMUSTEXIST);
    if ((fileMustExist || (call.flags & OFN_PATHMUSTEXIST)) && !FolderExists(path)) {
        Tell(call, typed + u"\nPath does not exist.\nCheck the path and try again.",
             MB_OK | MB_ICONWARNING);
        return false;
    }
    if (fileMustExist && !IsFile(path)) {
        Tell(call, typed + u"\nFile not found.\nCheck the file name and try again.",
             MB_OK | MB_ICONWARNING);
        return false;
    }
    // Yes gives true and No false; this question names only the file-name part, while the other
    // boxes show the text as typed.
    if (call.save && (call.flags & OFN_OVERWRITEPROMPT) && IsFile(path))
        return Tell(call,
                    path.substr(NameStart(path)) + u" already exists.\nDo you want to replace it?",
                    MB_YESNO | MB_ICONWARNING, u"Confirm Save As") == IDYES;
    return true;
}

}  // namespace winplat::comdlg
