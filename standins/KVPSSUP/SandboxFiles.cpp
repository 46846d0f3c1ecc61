// Folders, copies and deletions of the stand-in's work.
#include "SandboxFiles.h"

#include <winplat/strings.h>

namespace kvpssup {

// GetSystemDirectoryW returns 0 on failure and the needed size when MAX_PATH is too small. Both
// give an empty result, because joining an empty folder adds no backslash.
std::u16string SystemFolder() {
    WCHAR folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    return Join(std::u16string_view(folder, n < MAX_PATH ? n : 0), u"");
}

std::u16string Join(std::u16string_view folder, std::u16string_view file) {
    std::u16string path(folder);
    if (!path.empty() && path.back() != u'\\') path += u'\\';
    return path += file;
}

// Starting at index 3 skips a drive root such as C:\. For C:\a\b the levels are C:\a, then the
// whole path, each made only when missing.
bool MakeFolders(std::u16string_view folder) {
    for (size_t at = folder.find(u'\\', 3);; at = folder.find(u'\\', at + 1)) {
        const std::u16string level(folder.substr(0, at));
        if (!level.empty() && GetFileAttributesW(level.c_str()) == INVALID_FILE_ATTRIBUTES &&
            !CreateDirectoryW(level.c_str(), nullptr))
            return false;
        if (at == std::u16string_view::npos) return true;
    }
}

int32_t CopyBetween(std::u16string_view from, std::u16string_view to, std::u16string_view file) {
    const std::u16string source = Join(from, file);
    const std::u16string target = Join(to, file);
    if (!MakeFolders(to)) return static_cast<int32_t>(GetLastError());
    // FALSE lets the copy overwrite an existing target.
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE))
        return static_cast<int32_t>(GetLastError());
    return 0;
}

// DeleteFileW's result is not checked, so the call reports nothing either way.
void DeleteIfPresent(const std::u16string& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(path.c_str());
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return winplat::EqualIgnoringAsciiCase(a, b);
}

}  // namespace kvpssup
