// The file steps of the stand-in's work, on Windows paths of the sandbox.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kvpssup {

// The system folder, ending in a backslash.
std::u16string SystemFolder();
// `folder` and `file` with one backslash between them.
std::u16string Join(std::u16string_view folder, std::u16string_view file);
// Makes the folder and the folders above it; false when one cannot be made.
bool MakeFolders(std::u16string_view folder);
// Copies `file` from one folder to another; the error of the failed copy, else 0.
int32_t CopyBetween(std::u16string_view from, std::u16string_view to, std::u16string_view file);
// Deletes the file when it is there.
void DeleteIfPresent(const std::u16string& path);
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace kvpssup
