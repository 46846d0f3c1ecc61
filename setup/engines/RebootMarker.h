// The reboot marker: an empty file in the user's temporary folder that a run leaves when the
// computer must restart, deleted by that restart. While it exists, a new run only offers the
// restart.
#pragma once

#include <afxstr.h>

namespace setup {

CString RebootMarkerPath();
bool RebootMarkerExists();
// Schedules the marker's deletion at the next restart (again, when it already was).
void ScheduleRebootMarkerDeletion();
// Creates the marker and schedules its deletion at the next restart; false when it could not
// be created.
bool CreateRebootMarker();

}  // namespace setup
