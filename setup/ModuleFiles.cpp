#include "ModuleFiles.h"

namespace setup {
namespace {

// The module's file name and the length of the part asked for, or 0.
int FileNamePart(HMODULE module, WCHAR (&name)[MAX_PATH], bool folder) {
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 0;
    int drive = length >= 2 && name[1] == u':' ? 2 : 0;
    if (!folder) return drive;
    int end = 0;
    for (int i = 0; i < static_cast<int>(length); ++i)
        if (name[i] == u'\\' || name[i] == u'/') end = i;  // the last separator
    return end < drive ? drive : end;                      // without the trailing backslash
}

int CopyPart(HMODULE module, WCHAR* output, bool folder) {
    WCHAR name[MAX_PATH];
    int length = FileNamePart(module, name, folder);
    if (length == 0) return 0;
    if (output) {
        for (int i = 0; i < length; ++i) output[i] = name[i];
        output[length] = 0;
    }
    return length;
}

}  // namespace

int ModuleFolder(HMODULE module, WCHAR* output) {
    return CopyPart(module, output, true);
}

int ModuleDrive(HMODULE module, WCHAR* output) {
    return CopyPart(module, output, false);
}

}  // namespace setup
