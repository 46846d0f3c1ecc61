/*
 * Runs the printer install: the wizard pages first, then a progress sheet whose worker thread
 * calls RunInstallSteps. The steps install the device metadata, the option programs and the Plug
 * and Play driver, in that order, each from the chosen model's driver entry in the shared
 * description and through the support library. A cancel ends the run with a cancelled status; any
 * other failure leaves its own status and enables only Finish. A restart that any step needs is
 * kept on the progress sheet and becomes a reboot marker and a prompt at the end.
 */
#include "engines/InstallEngine.h"

#include "KVSetupApp.h"
#include "engines/OptionInstaller.h"
#include "engines/RebootMarker.h"
#include "resources/ResourceIds.h"

namespace setup {
namespace {

// These reach the application's single description and support library, which every step shares.
SetupDescription& Description() {
    return *TheApp().description;
}
SupportLibrary& Support() {
    return *TheApp().support;
}

// Whether the driver package may be staged before the printer is connected: with a catalogue,
// or on the OS generations whose setup stages packages.
bool StagingAllowed(const DriverEntry& entry) {
    if (entry.catalogFile[0]) return true;
    // The major code sits in bits 8 to 15 of the OS code; for 0x1700 the major is 23.
    int major = (Support().SupGetOsCode() >> 8) & 0xFF;
    return major == 2 || major == 3 || major == 5 || (major >= 10 && major <= 24);
}

// Polls once a second for the printer, checking for a cancel request before each poll (and
// pausing before it with `pauseFirst`), until it is present; false when the run was cancelled.
// The sheet's end cuts a pause short, and the check after it then cancels the run.
bool WaitForPrinter(CIWzMain& controller, const WCHAR* model, const WCHAR* hardwareId,
                    bool pauseFirst) {
    const CPrgGuide& page = controller.progressPage;
    for (;;) {
        controller.CheckCancelRequest();
        if (controller.cancelFlag == 1) return false;
        // With pauseFirst the first presence check comes a second after the cancel check; without
        // it the check comes at once and the pause follows.
        if (pauseFirst) page.Pause(1000);
        if (Support().SupIsDevicePresent(model, hardwareId, nullptr) == 1) return true;
        if (!pauseFirst) page.Pause(1000);
    }
}

}  // namespace

CIWzMain::CIWzMain() : ProgressController(kAskCancelInstall) {}

int RunInstallWizard(CIWzMain& controller, CWnd* parent) {
    CString format, title;
    format.LoadString(kInstallerTitle);
    title.Format(format, Description().products.c_str());
    CIWzSheet sheet(title, parent);
    // A marker left by a run that needed a restart stops the wizard here: its deletion is
    // scheduled and the user may restart now.
    if (RebootMarkerExists()) {
        ScheduleRebootMarkerDeletion();
        if (sheet.ShowSheetMessage(kAskRebootToRun, MB_YESNO | MB_ICONHAND) == IDYES)
            Support().SupReboot();
        return 0;
    }
    sheet.AddInstallPages(Description());
    if (sheet.DoModal() != ID_WIZFINISH) return 0;
    // The sheet lives only in this function, so the pointer is cleared as soon as the progress run
    // returns.
    controller.installSheet = &sheet;
    const int shown = controller.RunProgressSheet(title, parent, &InstallWorker);
    controller.installSheet = nullptr;
    return shown;
}

UINT InstallWorker(LPVOID controller) {
    // The thread parameter is the controller as a ProgressController pointer, so it is cast back
    // to the install controller in two steps.
    auto& main = static_cast<CIWzMain&>(*static_cast<ProgressController*>(controller));
    if (!main.progressPage.WaitUntilReady()) return 0;
    return static_cast<UINT>(RunInstallSteps(main));
}

int RunInstallSteps(CIWzMain& controller) {
    CPrgSheet& sheet = *controller.progressSheet;
    int model = controller.installSheet->modelIndex;
    controller.ShowStatus(kPreparingInstall);
    controller.progressPage.SetProgressButtons(0, 0);
    for (auto step : {&InstallDeviceMetadata, &InstallOptionPrograms, &InstallPlugAndPlay}) {
        int result = step(controller, sheet, model);
        // The cancel flag is checked before the result, so a cancelled step ends with the
        // cancelled status rather than as a failure.
        if (controller.cancelFlag == 1) return FinishInstallRun(controller, sheet);
        if (result != 1) {
            controller.progressPage.SetProgressButtons(PSWIZB_FINISH, 1);
            return 0;
        }
    }
    return FinishInstallRun(controller, sheet);
}

int InstallDeviceMetadata(CIWzMain& controller, CPrgSheet& sheet, int modelIndex) {
    // Without device metadata support the step counts as done.
    if (Support().SupHasDeviceMetadata() != 1) return 1;
    SetupDescription& description = Description();
    LoadDriverEntry(description, modelIndex);
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) return 0;
    const WCHAR* section = DeviceMetadataSection(description, modelIndex);
    if (!section || !*section) return 1;
    const DriverEntry& entry = description.driver;
    if (Support().SupIsMetadataInstalled(entry.metadataFile, entry.localeCode) == 1) return 1;
    controller.ShowStatus(kInstallingMetadata);
    int32_t reboot = 1;
    // The record points into the loaded entry, so that entry must stay loaded until the call
    // returns.
    const MetadataRecord record{entry.metadataFolder, entry.metadataFile, entry.localeCode,
                                entry.sourceFolder, entry.metadataDependFiles.files.c_str()};
    int result = Support().SupInstallMetadata(&record, 8, &reboot);
    if (reboot == 1) sheet.rebootFlag = 1;
    if (result != 1) {
        controller.ShowStatus(kMetadataFailed);
        return result;
    }
    return 1;
}

int InstallPlugAndPlay(CIWzMain& controller, CPrgSheet& sheet, int modelIndex) {
    SetupDescription& description = Description();
    const DriverEntry& entry = description.driver;
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) {
        // On cancel, the package named by the entry loaded at that moment is removed.
        Support().SupRemovePackage(entry.modelName.c_str(), nullptr, entry.infFile);
        return 0;
    }
    controller.ShowStatus(kPreparingPlugAndPlay);
    LoadDriverEntry(description, modelIndex);
    const std::u16string model = entry.modelName;
    const std::u16string hardwareId = entry.hardwareId;
    CString infPath;
    infPath.Format(u"%s%s", entry.sourceFolder, entry.infFile);
    bool staging = StagingAllowed(entry);
    int32_t reboot = 0;
    int result = 0;
    // There are three paths: a printer that is already connected gets its driver updated now;
    // otherwise the package is staged when allowed, and the system installs it once the printer
    // appears; otherwise the step waits for the printer and then updates its driver.
    if (Support().SupIsDevicePresent(nullptr, hardwareId.c_str(), nullptr) == 1) {
        result = Support().SupUpdateDeviceDriver(infPath, hardwareId.c_str(), &reboot);
    } else if (staging) {
        // When staging fails, result stays 0 and the step reports kPlugAndPlayFailed.
        if (Support().SupPreinstallPackage(infPath, nullptr) == 1) {
            controller.ShowStatus(kConnectPrinter);
            // The first presence check skips the wait when the printer is already there, and a
            // cancelled wait removes the staged package.
            if (Support().SupIsDevicePresent(model.c_str(), hardwareId.c_str(), nullptr) != 1 &&
                !WaitForPrinter(controller, model.c_str(), hardwareId.c_str(), true)) {
                Support().SupRemovePackage(model.c_str(), nullptr, entry.infFile);
                return 0;
            }
            result = 1;  // the system installs the staged package for the new device
        }
    } else {
        controller.ShowStatus(kConnectPrinter);
        if (!WaitForPrinter(controller, nullptr, hardwareId.c_str(), false)) return 0;
        result = Support().SupUpdateDeviceDriver(infPath, hardwareId.c_str(), &reboot);
    }
    if (result != 1) {
        controller.ShowStatus(kPlugAndPlayFailed);
        return result;
    }
    if (reboot == 1) {
        sheet.rebootFlag = 1;
        controller.ShowStatus(kUpdatedMonitorNeedsReboot);
        // The run waits for Next so that the user sees the restart notice before the run finishes.
        controller.WaitForNext();
    }
    return 1;
}

int FinishInstallRun(CIWzMain& controller, CPrgSheet& sheet) {
    if (controller.cancelFlag == 1) {
        controller.ShowStatus(kInstallCancelled);
    } else {
        controller.ShowStatus(kInstallCompleted);
        if (sheet.rebootFlag != 0) {
            // The marker makes the next start of the wizard offer a restart instead of showing
            // pages.
            CreateRebootMarker();
            if (sheet.ShowSheetMessage(kAskRebootToComplete, MB_YESNO | MB_ICONEXCLAMATION) ==
                IDYES)
                Support().SupReboot();
        }
    }
    controller.progressPage.SetProgressButtons(PSWIZB_FINISH, 1);
    // A completed run and a cancelled run both return 1; only a failed step makes RunInstallSteps
    // return 0.
    return 1;
}

}  // namespace setup
