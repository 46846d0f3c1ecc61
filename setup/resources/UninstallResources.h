// The uninstall wizard's resources: the ids of its three page templates, their controls and
// its strings, and the templates and string rows that the wizard library's tables hold.
#pragma once

#include <winplat/module.h>

namespace setup {

enum : WORD {
    kUninstallModelDialog = 1201,
    kUninstallSummaryDialog = 1202,
    kUninstallWelcomeDialog = 1203,
};

// Controls of the uninstall pages.
enum : WORD {
    kLogoControl = 2001,
    kShowDetectedModels = 2039,
    kShowAllModels = 2040,
    kDeleteAllModels = 2041,
    kModelLabel = 2130,
    kPrinterNamesLabel = 2131,
    kModelList = 2201,
    kModelHint = 2202,
    kSummaryHint = 2203,
    kSummaryList = 2204,
    kModelPrinters = 2205,
    kWelcomeText = 2206,
    kWelcomeHint = 2207,
};

inline constexpr int kLogoBitmap = 3001;

// Strings of the uninstall wizard; the summary labels double as the kinds of its lines.
enum : UINT {
    kModelLabelString = 101,
    kPrinterLabelString = 102,
    kPortLabelString = 105,
    kMonitorLabelString = 106,
    kDeviceDriverLabelString = 107,
    kDriverHeadingString = 108,
    kMonitorHeadingString = 111,
    kUninstallTitleString = 202,
    kSpoolerStoppedString = 205,
    kNoPrinterEntryString = 206,
    kUninstallWelcomeString = 401,
    kNotAdministratorString = 419,
    kNoModelChosenString = 420,
    kPrinterBusyString = 425,
};

extern const WINPLAT_DIALOG kUninstallWelcomeTemplate;
extern const WINPLAT_DIALOG kUninstallModelTemplate;
extern const WINPLAT_DIALOG kUninstallSummaryTemplate;

// The uninstall wizard's rows of the string table, ended by {0, nullptr}.
extern const WINPLAT_STRING kUninstallStrings[];

}  // namespace setup
