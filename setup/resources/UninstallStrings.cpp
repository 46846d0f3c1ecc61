// The uninstall wizard's texts, as the user reads them.
#include "UninstallResources.h"

namespace setup {

// Each row pairs a string number with its text, and the {0, nullptr} row marks the end. The label
// texts end in a space so a value can follow directly. The title and welcome texts each take one
// name through %s, and "\n" breaks lines in the shown text.
const WINPLAT_STRING kUninstallStrings[] = {
    {kModelLabelString, u"Printer model: "},
    {kPrinterLabelString, u"Printer name: "},
    {kPortLabelString, u"Port name: "},
    {kMonitorLabelString, u"Port monitor name: "},
    {kDeviceDriverLabelString, u"Device driver name: "},
    {kDriverHeadingString, u"[Printer Driver]"},
    {kMonitorHeadingString, u"[Port monitor]"},
    {kUninstallTitleString, u"%s PrinterDriver Uninstaller"},
    {kSpoolerStoppedString,
     u"Stopping the print spooler service.\nReboot your computer or start the print spooler "
     u"service from the control panel."},
    {kNoPrinterEntryString, u"Do not found printer entry."},
    {kUninstallWelcomeString,
     u"Start uninstalling [%s] printer driver.\n\nBe sure to close all running applications "
     u"before uninstalling the driver. When you have print job in the printer folder then delete "
     u"the all print job. click [Next]."},
    {kNotAdministratorString, u"Do not lonin with Administrator privileges.\nStop uninstalling."},
    {kNoModelChosenString, u"No printer model was chosen."},
    {kPrinterBusyString,
     u"Any printer driver is running now.\nDelete printer driver again when after finshed the "
     u"print jobs."},
    {0, nullptr}};

}  // namespace setup
