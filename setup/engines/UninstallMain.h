// The uninstall run: the controller that carries one run of the uninstall wizard (its sheets,
// the progress page, the user's cancel) and the steps that the worker thread takes on the
// progress page to remove the chosen printer model, or every model of the description.
#pragma once

#include <afxwin.h>

#include "description/SetupDescription.h"
#include "SupportLibrary.h"
#include "UninstallSheet.h"
#include "engines/OptionProgramRemover.h"
#include "engines/ProgressController.h"

namespace setup {

// The uninstall controller of one SetupWizardProc call; the description and the support
// library are the application's.
class CUWzMain : public ProgressController {
  public:
    CUWzMain();

    SetupDescription& description;
    SupportLibrary& support;
    CUWzSheet* uninstallSheet = nullptr;  // set for the progress run
};

// Shows the uninstall wizard and, after Finish, the progress sheet while the worker removes
// what was chosen; 1 when a progress run took place, else 0.
int RunUninstallWizard(CUWzMain& controller, CWnd* parent);
UINT UninstallWorker(LPVOID controller);
// 1 when the finish step ran, 0 when a step failed and the run was ended.
int RunUninstallSteps(CUWzMain& controller);
int RemoveAllModels(CUWzMain& controller, CPrgSheet& sheet);

// The driver of row m, its print processor and device entries; 1 or a failure value.
int RemoveModelDriver(CUWzMain& controller, CPrgSheet& sheet, int m);
// The model's driver for another OS (`variant` of [ShareOS], or of [Share64OS] with `is64`);
// SupRemoveDriver's result, 0 when there is no such variant.
int RemoveOtherOsDriver(CUWzMain& controller, CPrgSheet& sheet, int m, int variant, int is64);
// The additional-OS drivers of row m that the running OS calls for.
void RemoveOtherOsDrivers(CUWzMain& controller, CPrgSheet& sheet, int m);
// The port monitors of row m that no other installed model uses, and their USB drivers.
int RemovePortMonitors(CUWzMain& controller, CPrgSheet& sheet, int m);
int MonitorUnusedElsewhere(CUWzMain& controller, const WCHAR* monitor, int m);
int RemoveUsbDrivers(CUWzMain& controller, CPrgSheet& sheet, int m);
int RemoveDeviceMetadata(CUWzMain& controller, CPrgSheet& sheet, int m);

int FinishUninstallRun(CUWzMain& controller, CPrgSheet& sheet);

}  // namespace setup
