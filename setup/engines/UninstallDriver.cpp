// Removing a model's printer driver: the questions while the driver is in use (a restart of the
// print spooler, or of the computer that resumes the uninstall), its print processor and Plug
// and Play device entries, and its variants for other Windows versions.
#include <string>

#include "LocalBlocks.h"
#include "engines/RunOnceEntry.h"
#include "resources/UninstallEngineResources.h"
#include "engines/UninstallMain.h"
#include "engines/UninstallRecords.h"
#include "WizardText.h"

namespace setup {
namespace {

constexpr DWORD kRemoveDriverFlags = 0x30001;
constexpr WCHAR kSpooler[] = u"spooler";

// Stops the spooler's dependants and the spooler, then starts them again, dependants last.
void RestartSpooler(SupportLibrary& support) {
    DWORD count = 0;
    WCHAR* list = nullptr;
    support.SupEnumDependentServices(kSpooler, &count, &list, 0);
    const bool dependants = count != 0 && list && list[0];
    auto each = [&](auto call) {
        for (const WCHAR* name = list; dependants && *name; name += lstrlenW(name) + 1) call(name);
    };
    each([&](const WCHAR* name) { support.SupStopService(name); });
    support.SupStopService(kSpooler);
    support.SupStartService(kSpooler);
    each([&](const WCHAR* name) { support.SupStartService(name); });
    if (list) support.SupFreeList(list);
}

int RemoveLoadedDriver(SupportLibrary& support, const DriverEntry& driver) {
    const DriverRecord record = UninstallDriverRecord(driver, true);
    return support.SupRemoveDriver(driver.modelName.c_str(), &record, kRemoveDriverFlags, 0);
}

}  // namespace

int RemoveModelDriver(CUWzMain& controller, CPrgSheet& sheet, int m) {
    controller.CheckCancelRequest();
    if (controller.cancelFlag == 1) return 0;
    SetupDescription& description = controller.description;
    SupportLibrary& support = controller.support;
    CPrgGuide& page = controller.progressPage;
    LoadDriverEntry(description, m);
    const DriverEntry& driver = description.driver;
    const std::u16string model = driver.modelName;
    page.SetStatus(FormatText(kUninstallingDriverString, model.c_str()));
    int r = RemoveLoadedDriver(support, driver);
    bool askedSpooler = false;
    bool askedLanguageMonitor = false;
    while (r == 0) {  // the driver is in use
        CString text;
        if (!askedSpooler) {
            askedSpooler = true;
            if (support.SupGetLastError() == kSupDriverInUse)
                text = FormatText(kRestartSpoolerForDriverString, model.c_str());
        }
        if (text.IsEmpty() && !askedLanguageMonitor) {
            askedLanguageMonitor = true;
            if (support.SupGetLastError() == kSupMonitorInUse)
                text = FormatText(kRestartSpoolerForMonitorString, driver.langMonName.c_str());
        }
        int choice = 0;
        if (!text.IsEmpty()) {
            page.SetStatus(text, LoadText(kRebootOptionString), LoadText(kContinueOptionString));
            controller.WaitForNext(&choice);
            if (controller.cancelFlag == 1) return 0;
            if (choice != 0) {
                r = 1;  // the driver stays installed and the run goes on
                break;
            }
            page.SetStatus(LoadText(kRestartingSpoolerString));
            RestartSpooler(support);
            SleepFor(500);
        } else {
            page.SetStatus(LoadText(kDriverRunningString), LoadText(kRebootOptionString),
                           LoadText(kContinueOptionString));
            controller.WaitForNext(&choice);
            if (controller.cancelFlag == 1) return 0;
            if (choice != 0) {
                controller.cancelFlag = 1;
                return 0;
            }
            WriteRunOnceEntry(description.products.c_str());
            support.SupReboot();
        }
        r = RemoveLoadedDriver(support, driver);
    }
    if (r != 1) return r;
    const ProcessorRecord processor = UninstallProcessorRecord(driver);
    support.SupRemovePrintProcessor(driver.pProcessorName.c_str(), &processor, 1);
    if (driver.plugAndPlay == 1) {
        support.SupRemovePnpDevice(driver.hardwareId.c_str(), 1, 0);
        support.SupRemovePnpDevice(driver.deviceId.c_str(), 0, 0);
    }
    return 1;
}

// The row of the model's entry number in another OS's list is found by its number: the lists
// of two OS versions need not hold the same entries. The description is parsed again for the
// running OS before returning, also after a cancel.
int RemoveOtherOsDriver(CUWzMain& controller, CPrgSheet& sheet, int m, int variant, int is64) {
    SetupDescription& description = controller.description;
    SupportLibrary& support = controller.support;
    const int major = AdditionalDriverOsMajor(description, variant, m, is64);
    if (major == 0) return 0;
    const int number = DriverEntryNumber(description, m);
    const DWORD other = static_cast<DWORD>(major) << 8;
    auto restore = [&] {
        ParseSetupDescription(description, static_cast<DWORD>(support.SupGetOsCode()), nullptr);
    };
    if (ParseSetupDescription(description, other, nullptr) != 1) {
        restore();
        return 0;
    }
    controller.CheckCancelRequest();
    int row = -1;
    for (int i = 0; i < DriverEntryCount(description); ++i)
        if (DriverEntryNumber(description, i) == number) row = i;
    int r = 0;
    if (controller.cancelFlag != 1 && row >= 0 && LoadDriverEntry(description, row)) {
        const DriverEntry& driver = description.driver;
        controller.progressPage.SetStatus(
            FormatText(kUninstallingDriverString, driver.modelName.c_str()));
        const DriverRecord record = UninstallDriverRecord(driver, false);
        r = support.SupRemoveDriver(driver.modelName.c_str(), &record, kRemoveDriverFlags, other);
    }
    restore();
    return r;
}

// The variants each OS calls for: its OS major code (bits 8 to 15 of the OsCode) picks none,
// the NT variant, or three, the last from [Share64OS] on the 32-bit systems.
void RemoveOtherOsDrivers(CUWzMain& controller, CPrgSheet& sheet, int m) {
    const int major = (controller.support.SupGetOsCode() >> 8) & 0xFF;
    auto remove = [&](int variant, int is64) {
        if (controller.cancelFlag != 1) RemoveOtherOsDriver(controller, sheet, m, variant, is64);
    };
    switch (major) {
        case 4:
            remove(0, 0);
            break;
        case 5:
        case 6:
        case 10:
        case 12:
        case 14:
        case 17:
        case 20:
        case 23:
            remove(0, 0);
            remove(2, 0);
            remove(3, 1);
            break;
        case 8:
        case 9:
        case 11:
        case 13:
        case 15:
        case 16:
        case 18:
        case 19:
        case 21:
        case 22:
        case 24:
            remove(0, 0);
            remove(2, 0);
            remove(3, 0);
            break;
        default:
            break;
    }
}

}  // namespace setup
