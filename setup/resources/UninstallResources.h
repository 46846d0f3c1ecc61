// The numbers of the uninstall wizard's resources: its three page templates, their controls and
// its strings (those it shares with the install side are in ResourceIds.h).
#pragma once

#include "ResourceIds.h"

namespace setup {

enum : WORD {
    kUninstallModelDialog = 1201,
    kUninstallSummaryDialog = 1202,
    kUninstallWelcomeDialog = 1203,
};

// Controls of the uninstall pages.
enum : WORD {
    kShowDetectedModels = 2039,
    kShowAllModels = 2040,
    kDeleteAllModels = 2041,
    kModelLabel = 2130,
    kPrinterNamesLabel = 2131,
    kUninstallModelList = 2201,
    kModelHint = 2202,
    kSummaryHint = 2203,
    kSummaryList = 2204,
    kModelPrinters = 2205,
    kWelcomeText = 2206,
    kWelcomeHint = 2207,
};

// Strings of the uninstall wizard; the summary labels double as the kinds of its lines.
enum : UINT {
    kModelLabelString = kSummaryModelLabel,
    kPrinterLabelString = 102,
    kPortLabelString = 105,
    kMonitorLabelString = 106,
    kDeviceDriverLabelString = 107,
    kDriverHeadingString = kSummaryDriverHeading,
    kMonitorHeadingString = 111,
    kUninstallTitleString = 202,
    kUninstallWelcomeString = 401,
    kNotAdministratorString = 419,
    kNoModelChosenString = 420,
    kPrinterBusyString = 425,
};

}  // namespace setup
