// Removing a model's port monitors that no other installed model uses, with the question when
// a printer of another driver still uses one, and the USB drivers of the monitors gone.
#include "resources/UninstallEngineResources.h"
#include "engines/UninstallMain.h"
#include "engines/UninstallRecords.h"
#include "WizardText.h"

namespace setup {
namespace {

// Flags passed through to SupRemoveMonitor and SupRemoveUsbDriver as they stand. The used-monitor
// set differs from the plain set only in bit 0x80000 (0xD0001 - 0x50001), and is used only after
// the user chose to delete a monitor still in use.
constexpr DWORD kRemoveMonitorFlags = 0x50001;
constexpr DWORD kRemoveUsedMonitorFlags = 0xD0001;
constexpr DWORD kRemoveUsbDriverFlags = 0x10001;

// Builds the record from the entry just loaded and passes it straight into the call, since the
// record's texts point into that entry.
int RemoveLoadedMonitor(SupportLibrary& support, const PortMonitorEntry& monitor, DWORD flags) {
    const FileSetRecord record = MonitorFileSet(monitor);
    return support.SupRemoveMonitor(monitor.name.c_str(), &record, flags);
}

}  // namespace

// Tries each port monitor of model m in turn. The result is the outcome of the last removal
// attempted, or the value a user's keep choice sets; monitors skipped as shared leave it as it
// was, and it stays 1 when nothing was tried.
int RemovePortMonitors(CUWzMain& controller, CPrgSheet& sheet, int m) {
    SetupDescription& description = controller.description;
    SupportLibrary& support = controller.support;
    CPrgGuide& page = controller.progressPage;
    int result = 1;
    for (int j = 0; j < DriverPortMonitorCount(description, m); ++j) {
        // Cancel is checked before each monitor and after each wait or USB pass, and it returns 0.
        if (controller.cancelFlag == 1) return 0;
        LoadPortMonitorEntry(description, m, j);
        // A copy, so the name outlives later reloads of description.portMonitor, such as those
        // RemoveUsbDrivers makes.
        const std::u16string name = description.portMonitor.name;
        // A monitor that another installed model names is left alone without a status line.
        if (MonitorUnusedElsewhere(controller, name.c_str(), m) != 1) continue;
        page.SetStatus(FormatText(kUninstallingMonitorString, name.c_str()));
        int r = RemoveLoadedMonitor(support, description.portMonitor, kRemoveMonitorFlags);
        result = r;
        // A success, or any failure other than in-use, ends this monitor. RemoveUsbDrivers skips
        // monitors that are still installed, so a failed removal keeps that monitor's USB drivers;
        // the USB result is not read.
        if (r == 1 || support.SupGetLastError() != kSupMonitorInUse) {
            RemoveUsbDrivers(controller, sheet, m);
            if (controller.cancelFlag == 1) return 0;
            continue;
        }
        // In use: the status shows the delete and keep options, and the run waits for the user.
        page.SetStatus(FormatText(kMonitorUsedString, name.c_str()),
                       LoadText(kDeleteMonitorOptionString), LoadText(kKeepMonitorOptionString));
        int choice = 0;
        // A choice of 0 leads to a forced removal; any other value keeps the monitor.
        controller.WaitForNext(&choice);
        if (controller.cancelFlag == 1) return 0;
        if (choice != 0) {
            result = 1;  // the monitor and its USB drivers stay
            continue;
        }
        page.SetStatus(FormatText(kUninstallingMonitorString, name.c_str()));
        // The second try uses the used-monitor flags. If it fails, no USB drivers are removed and
        // the result keeps that failure.
        r = RemoveLoadedMonitor(support, description.portMonitor, kRemoveUsedMonitorFlags);
        result = r;
        if (r == 1) {
            RemoveUsbDrivers(controller, sheet, m);
            if (controller.cancelFlag == 1) return 0;
        }
    }
    // One status line covers the whole loop, and only when the final result is a failure.
    if (result != 1) page.SetStatus(LoadText(kMonitorNotRemovedString));
    return result;
}

// A monitor stays while another installed model names it; models of this run not removed yet
// count as installed, so a shared monitor goes with the last of them.
int MonitorUnusedElsewhere(CUWzMain& controller, const WCHAR* monitor, int m) {
    // A null or empty name counts as used, so nothing gets removed for it.
    if (!monitor || !*monitor) return 0;
    SetupDescription& description = controller.description;
    for (int i = 0; i < DriverEntryCount(description); ++i) {
        if (i == m) continue;
        const std::u16string model = DriverModelName(description, i);
        // A model that is not installed does not hold its monitors.
        if (controller.support.SupIsDriverInstalled(model.c_str(), 0) != 1) continue;
        // Names are compared with lstrcmpiW, so case does not matter.
        for (int j = 0; j < DriverPortMonitorCount(description, i); ++j)
            if (lstrcmpiW(PortMonitorName(description, i, j), monitor) == 0) return 0;
    }
    return 1;
}

// For each monitor of model m that is no longer installed, removes every USB driver it lists. The
// result is the last removal's outcome, or 1 when none ran.
int RemoveUsbDrivers(CUWzMain& controller, CPrgSheet& sheet, int m) {
    SetupDescription& description = controller.description;
    SupportLibrary& support = controller.support;
    int result = 1;
    for (int j = 0; j < DriverPortMonitorCount(description, m); ++j) {
        LoadPortMonitorEntry(description, m, j);
        if (support.SupIsMonitorInstalled(description.portMonitor.name.c_str(), 0) == 1) continue;
        for (int k = 0; k < PortMonitorWdmCount(description, m, j); ++k) {
            // Pending cancel requests are polled before each driver, because each removal can take
            // a while.
            controller.CheckCancelRequest();
            if (controller.cancelFlag == 1) return 0;
            LoadWdmEntry(description, m, j, k);
            controller.progressPage.SetStatus(LoadText(kUninstallingUsbDriverString));
            const WdmEntry& wdm = description.wdm;
            const FileSetRecord record = UsbDriverFileSet(wdm);
            result = support.SupRemoveUsbDriver(wdm.name.c_str(), &record, wdm.wdmIds,
                                                kRemoveUsbDriverFlags, 0);
        }
    }
    return result;
}

// Returns 1 with nothing done when the library has no device metadata support or the model has no
// metadata section.
int RemoveDeviceMetadata(CUWzMain& controller, CPrgSheet& sheet, int m) {
    SupportLibrary& support = controller.support;
    SetupDescription& description = controller.description;
    if (support.SupHasDeviceMetadata() != 1) return 1;
    LoadDriverEntry(description, m);
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) return 0;
    // An empty section name means the model has no metadata.
    if (!*DeviceMetadataSection(description, m)) return 1;
    controller.progressPage.SetStatus(LoadText(kUninstallingMetadataString));
    // The record is filled from the driver entry loaded just above, right before the call.
    const MetadataRecord record = DeviceMetadataRecord(description.driver);
    const int r = support.SupRemoveMetadata(&record, 4);
    // Only a failure adds a status line; the library's result is returned unchanged.
    if (r != 1) controller.progressPage.SetStatus(LoadText(kMetadataNotRemovedString));
    return r;
}

}  // namespace setup
