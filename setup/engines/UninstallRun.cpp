// The uninstall run around its removal steps: the wizard, the progress sheet and its worker,
// the order of the steps for one model or for all, the user's cancel and choices, and the
// finish with its restart question.
#include "KVSetupApp.h"
#include "WizardText.h"
#include "engines/RebootMarker.h"
#include "engines/UninstallMain.h"
#include "resources/UninstallEngineResources.h"
#include "resources/UninstallResources.h"

namespace setup {

// Binds the controller to the application's description and support library for the whole run, and
// gives the progress controller the text it uses for cancel.
CUWzMain::CUWzMain()
    : ProgressController(kCancelUninstallString),
      description(*TheApp().description),
      support(*TheApp().support) {}

// Returns 0 without removing anything when a reboot marker exists or the wizard is not finished.
// If the marker exists, its deletion is scheduled and the user may reboot at once. Otherwise it
// returns what the progress sheet returns.
int RunUninstallWizard(CUWzMain& controller, CWnd* parent) {
    const CString title = CUWzSheet::WizardTitle(controller.description);
    CUWzSheet wizard(title, parent, 0, controller.description, controller.support);
    if (RebootMarkerExists()) {
        ScheduleRebootMarkerDeletion();
        if (wizard.ShowSheetMessage(kAskRebootToRun, MB_YESNO | MB_ICONHAND) == IDYES)
            controller.support.SupReboot();
        return 0;
    }
    wizard.AddWizardPages();
    if (wizard.DoModal() != ID_WIZFINISH) return 0;

    // RunUninstallSteps reads DeleteAll and ModelIndex through this pointer. It is cleared
    // afterwards because the wizard is local to this function.
    controller.uninstallSheet = &wizard;
    const int shown = controller.RunProgressSheet(title, parent, &UninstallWorker);
    controller.uninstallSheet = nullptr;
    return shown;
}

// Runs on the progress sheet's worker thread. The parameter is the controller passed as a
// ProgressController. It returns 0 if the page never becomes ready.
UINT UninstallWorker(LPVOID parameter) {
    auto& controller = static_cast<CUWzMain&>(*static_cast<ProgressController*>(parameter));
    if (!controller.progressPage.WaitUntilReady()) return 0;
    return static_cast<UINT>(RunUninstallSteps(controller));
}

namespace {

// A step failed while not cancelled: only Finish remains, and the last status text stays.
int EndRun(CUWzMain& controller) {
    controller.progressPage.SetProgressButtons(PSWIZB_FINISH, 1);
    return 0;
}

}  // namespace

int RunUninstallSteps(CUWzMain& controller) {
    CPrgSheet& sheet = *controller.progressSheet;
    CPrgGuide& page = controller.progressPage;
    // Both buttons stay off while the steps run; every ending turns Finish back on.
    page.SetProgressButtons(0, 0);
    page.SetStatus(LoadText(kPreparingUninstallString));
    if (controller.uninstallSheet->DeleteAll == 1) {
        const int result = RemoveAllModels(controller, sheet);
        // A cancel still goes through the finish, so the cancelled text is shown.
        if (controller.cancelFlag == 1 || result == 1) return FinishUninstallRun(controller, sheet);
        return EndRun(controller);
    }
    const int m = controller.uninstallSheet->ModelIndex;
    using Step = int (*)(CUWzMain&, CPrgSheet&, int);
    // Runs in order: driver, other OS drivers (the null slot), port monitors, option programs,
    // metadata. The first failure stops the run.
    for (Step step : {Step(&RemoveModelDriver), Step(nullptr), Step(&RemovePortMonitors),
                      Step(&RemoveOptionPrograms), Step(&RemoveDeviceMetadata)}) {
        int result = 1;
        if (step)
            result = step(controller, sheet, m);
        else
            RemoveOtherOsDrivers(controller, sheet, m);  // its results are not read
        if (controller.cancelFlag == 1) return FinishUninstallRun(controller, sheet);
        if (result != 1) return EndRun(controller);
    }
    return FinishUninstallRun(controller, sheet);
}

// Every model in turn; a failing step does not stop the later steps or models.
int RemoveAllModels(CUWzMain& controller, CPrgSheet& sheet) {
    // Each step's success is folded in as 0 or 1, so one failure (1 & 0) leaves 0 for good while
    // later steps still run.
    int result = 1;
    SetupDescription& description = controller.description;
    for (int i = 0; i < DriverEntryCount(description); ++i) {
        result &= RemoveModelDriver(controller, sheet, i) == 1;
        if (controller.cancelFlag == 1) return 0;
        // Uses description.driver as it is loaded at this point; the result is not read.
        controller.support.SupRemovePackage(description.driver.modelName.c_str(), nullptr,
                                            description.driver.infFile);
        if (controller.cancelFlag == 1) return 0;
        RemoveOtherOsDrivers(controller, sheet, i);
        if (controller.cancelFlag == 1) return 0;
        result &= RemovePortMonitors(controller, sheet, i) == 1;
        if (controller.cancelFlag == 1) return 0;
        result &= RemoveOptionPrograms(controller, sheet, i) == 1;
        if (controller.cancelFlag == 1) return 0;
        result &= RemoveDeviceMetadata(controller, sheet, i) == 1;
        if (controller.cancelFlag == 1) return 0;
    }
    return result;
}

// Always returns 1. The reboot marker is written before the question, so if the user declines, the
// next RunUninstallWizard finds it and asks for a restart first.
int FinishUninstallRun(CUWzMain& controller, CPrgSheet& sheet) {
    CPrgGuide& page = controller.progressPage;
    if (controller.cancelFlag == 1) {
        page.SetStatus(LoadText(kUninstallCancelledString));
    } else {
        page.SetStatus(LoadText(kUninstallCompletedString));
        if (sheet.rebootFlag != 0) {
            CreateRebootMarker();
            if (sheet.ShowSheetMessage(kAskRebootToComplete, MB_YESNO | MB_ICONEXCLAMATION) ==
                IDYES)
                controller.support.SupReboot();
        }
    }
    page.SetProgressButtons(PSWIZB_FINISH, 1);
    return 1;
}

}  // namespace setup
