// The install engine: after the install wizard's Finish, a progress run whose worker installs
// the chosen printer-driver entry: its device metadata, its status-monitor option programs and
// its driver by Plug and Play, every system-level step through the support library. A pending
// restart from an earlier run stops the wizard before any page.
#pragma once

#include "InstallSheet.h"
#include "engines/ProgressController.h"

namespace setup {

// The install controller of one SetupWizardProc call.
class CIWzMain : public ProgressController {
  public:
    CIWzMain();

    CIWzSheet* installSheet = nullptr;  // set for the progress run
};

// 1 when the user finished the wizard pages and the progress run took place, else 0.
int RunInstallWizard(CIWzMain& controller, CWnd* parent);

// The worker's steps with the chosen model; each gives 1 or a failure (the status tells which).
UINT InstallWorker(LPVOID controller);
int RunInstallSteps(CIWzMain& controller);
int InstallDeviceMetadata(CIWzMain& controller, CPrgSheet& sheet, int modelIndex);
int InstallPlugAndPlay(CIWzMain& controller, CPrgSheet& sheet, int modelIndex);
int FinishInstallRun(CIWzMain& controller, CPrgSheet& sheet);

}  // namespace setup
