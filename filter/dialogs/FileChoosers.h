// The common file choosers as the module uses them everywhere: settings files, sample pictures
// and profiles are all chosen through these, with 260-byte 8-bit paths.
#pragma once

#include <windows.h>

#include "PathText.h"

namespace filter {

// The open chooser over `path` (in: the file name shown; out: the chosen file). Without a filter
// it offers "All files (*.*)". 1 when a file was chosen; 0 on a cancel, and on a failure of the
// chooser after a "WARNING" box with its extended error code. The path changes only when a file
// was chosen.
int32_t ShowOpenFileDialog(HWND owner, const char* title, const char* filter,
                           const char* initialFolder, PathField& path);
// The save chooser likewise: no initial folder, and it asks before a file is replaced.
int32_t ShowSaveFileDialog(HWND owner, const char* title, const char* filter, PathField& path);

// The open chooser from the folder of `path` (when it exists; from the module's folder when the
// path is empty), with the path reduced to its file-name part beforehand, so that after a
// cancel only that part is left.
int32_t BrowseForFile(const char* title, const char* filter, PathField& path);

}  // namespace filter
