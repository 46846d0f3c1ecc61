// The records that the uninstall steps pass to the support library, filled from the entry the
// description has loaded. Their texts point into that entry: fill a record right before each
// call, and never keep it across another load.
#pragma once

#include <SupportEntryPoints.h>

#include "description/SetupDescription.h"

namespace setup {

// The loaded driver entry's files (slots 0 to 9); with `withLanguageMonitor` also its language
// monitor and hardware id (slots 10 to 13 and 18).
DriverRecord UninstallDriverRecord(const DriverEntry& driver, bool withLanguageMonitor);
ProcessorRecord UninstallProcessorRecord(const DriverEntry& driver);
FileSetRecord MonitorFileSet(const PortMonitorEntry& monitor);
FileSetRecord UsbDriverFileSet(const WdmEntry& wdm);
MetadataRecord DeviceMetadataRecord(const DriverEntry& driver);

}  // namespace setup
