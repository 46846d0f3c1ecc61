// The spooler's drivers and port monitors, kept apart from the printers that use them, as an
// installer adds them before its printers and removes them after. Each record is a file of
// "key=value" lines in a folder below C:\Windows\System32\spool, named after the record's name, so
// that every process of the sandbox sees the same ones. Private to the spooler.
#pragma once

#include <winplat/control/spooler.h>

#include <string_view>
#include <vector>

#include "store_files.h"

namespace winplat::spooler {

using control::DriverRecord;
using control::MonitorRecord;

// A driver's fields as printer records and the driver store keep them: "driver", "driver.path", ...
void AppendDriverFields(Fields& fields, const DriverRecord& driver);
DriverRecord DriverFromFields(const Fields& fields);

// Adding replaces the record of the same name (compared without regard to ASCII case).
bool SaveDriver(const DriverRecord& driver);
std::vector<DriverRecord> LoadDrivers();
bool RemoveDriver(std::u16string_view name);

bool SaveMonitor(const MonitorRecord& monitor);
std::vector<MonitorRecord> LoadMonitors();
bool RemoveMonitor(std::u16string_view name);

}  // namespace winplat::spooler
