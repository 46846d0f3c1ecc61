// The numbers of the wizard library's resources: its dialog templates and their controls, its
// strings and its logo. The pages, the engines and the resource tables all name them from here.
#pragma once

#include <windows.h>

namespace setup {

// Dialog templates.
enum : WORD {
    kProgressDialog = 1001,
    kLicenseDialog = 1101,
    kGuideDialog = 1102,
    kPrinterDialog = 1103,
    kPortDialog = 1104,
    kCheckDialog = 1105,
};

// Controls.
enum : WORD {
    kLogoControl = 2001,
    kProgressStatus = 2002,
    kProgressFirstOption = 2003,
    kProgressSecondOption = 2004,
    kPlugAndPlayOption = 2036,
    kLicenseHeading = 2101,
    kLicenseText = 2102,
    kLicenseAgree = 2103,
    kLicenseDisagree = 2104,
    kGuideFooter = 2105,
    kGuideNotice = 2106,
    kGuideHeading = 2107,
    kPrinterFooter = 2107,
    kModelList = 2108,
    kPortFooter = 2110,
    kPortList = 2114,
    kCheckFooter = 2116,
    kCheckSummary = 2117,
    kModelHeading = 2125,
    kMethodHeading = 2126,
};

inline constexpr WORD kLogoBitmap = 3001;

// Strings of the install side.
enum : UINT {
    kSummaryModelLabel = 101,
    kSummaryDriverHeading = 108,
    kSummaryPlugAndPlay = 112,
    kInstallerTitle = 201,
    kSpoolerStopped = 205,
    kNoPrinterEntry = 206,
    kInstallStart = 302,
    kInstallConnectLater = 303,
    kPreparingInstall = 304,
    kInstallingStatusMonitor = 311,
    kConnectPrinter = 312,
    kInstallCompleted = 313,
    kInstallCancelled = 314,
    kPreparingPlugAndPlay = 315,
    kAskCancelInstall = 316,
    kUpdatedMonitorNeedsReboot = 317,
    kNotAdministratorInstall = 322,
    kStatusMonitorFailed = 335,
    kPlugAndPlayFailed = 336,
    kMetadataFailed = 337,
    kInstallingMetadata = 338,
    kAskRebootToComplete = 429,
    kRebootMarkerName = 430,
    kAskRebootToRun = 431,
    kAskRebootForOldFile = 432,
};

// Strings of the wizard's entry.
enum : UINT {
    kDescriptionFileName = 11,
    kIncorrectFile = 203,
    kDescriptionRefused = 204,
};

}  // namespace setup
