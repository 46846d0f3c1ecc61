// The option program installer: the status-monitor programs that the chosen printer-driver
// entry names (for the printer, its language monitor and each of its port monitors) are copied
// into the system folder when the installed copy is missing or older by product version, run
// with "-install" and waited for, and their services set up by the support library. A file in
// use is replaced at the next restart instead, once the user agreed to a restart.
#pragma once

#include "engines/InstallEngine.h"

namespace setup {

// 1 when every named program was installed (or none is named); 0 when one failed (after all
// were tried) or the run was cancelled.
int InstallOptionPrograms(CIWzMain& controller, CPrgSheet& sheet, int modelIndex);
// Installs one program and its dependent files (a multi-string) from `sourceFolder` (ending
// in a backslash) into `systemFolder`; 1 or 0.
int InstallOptionUi(CPrgSheet& sheet, const WCHAR* service, const WCHAR* sourceFolder,
                    const WCHAR* systemFolder, const WCHAR* programFile, const WCHAR* dependFiles);
// -1, 0 or 1 as the first file's product version is lower, equal or higher; a missing or
// versionless file is lower than one that is there or has a version.
int CompareProductVersion(const WCHAR* first, const WCHAR* second);
// Schedules `target` to be replaced by a copy of `source` at the next restart; the copy waits
// in the target's own folder, so that the file put in place keeps that folder's rights. 1 when
// scheduled, else 0.
int ReplaceFileAtReboot(const WCHAR* source, const WCHAR* target);

}  // namespace setup
