// The strings of the uninstall run: its status texts, questions and options (the restart texts
// it shares with the install run are in ResourceIds.h).
#pragma once

#include "ResourceIds.h"

namespace setup {

enum : UINT {
    kPreparingUninstallString = 403,
    kUninstallingUsbDriverString = 404,
    kUninstallingMonitorString = 405,
    kMonitorUsedString = 406,
    kUninstallingDriverString = 407,
    kUninstallCompletedString = 408,
    kUninstallCancelledString = 409,
    kUninstallingOptionProgramString = 410,
    kDriverRunningString = 411,
    kMonitorNotRemovedString = 413,
    kCancelUninstallString = 414,
    kRebootOptionString = 415,
    kContinueOptionString = 416,
    kDeleteMonitorOptionString = 417,
    kKeepMonitorOptionString = 418,
    kOptionProgramNotRemovedString = 424,
    kRestartSpoolerForDriverString = 426,
    kRestartSpoolerForMonitorString = 427,
    kRestartingSpoolerString = 428,
    kMetadataNotRemovedString = 433,
    kUninstallingMetadataString = 434,
};

}  // namespace setup
