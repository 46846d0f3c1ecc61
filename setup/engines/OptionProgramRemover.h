// Removing a model's status-monitor option programs: each program whose service no installed
// component of any entry still uses is run with "-remove", its service released, and its files
// deleted from the system folder, or at the next restart when they cannot be deleted now.
#pragma once

#include <windows.h>

namespace setup {

class CUWzMain;
class CPrgSheet;

// 0 when the run was cancelled, else the AND of the programs' removals (1 when none); a
// failure shows its text, which ends the run.
int RemoveOptionPrograms(CUWzMain& controller, CPrgSheet& sheet, int m);
// 1 when an installed driver, language monitor or port monitor names the service.
int ServiceStillUsed(CUWzMain& controller, const WCHAR* service);
// Runs, releases and deletes one program; 1, or 0 when the program is there and cannot be
// started, reports a failure (a non-zero exit code), or still runs when the sheet ends.
int RemoveOptionUi(CUWzMain& controller, CPrgSheet& sheet, const WCHAR* service,
                   const WCHAR* systemFolder, const WCHAR* file, const WCHAR* dependFiles);

}  // namespace setup
