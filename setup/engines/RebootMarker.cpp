/*
 * Finds, creates and schedules deletion of the reboot marker. Each call rebuilds the marker's path
 * from the temporary folder and a string resource.
 */
#include "engines/RebootMarker.h"

#include "resources/ResourceIds.h"

namespace setup {

CString RebootMarkerPath() {
    WCHAR folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    CString format, path;
    format.LoadString(kRebootMarkerName);
    // The resource is a format string that takes the temporary folder, which GetTempPathW ends
    // with a backslash.
    path.Format(format, folder);
    return path;
}

bool RebootMarkerExists() {
    return GetFileAttributesW(RebootMarkerPath()) != INVALID_FILE_ATTRIBUTES;
}

void ScheduleRebootMarkerDeletion() {
    MoveFileExW(RebootMarkerPath(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool CreateRebootMarker() {
    CString path = RebootMarkerPath();
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Deletion is scheduled while the handle is still open, so the file remains until the restart.
    MoveFileExW(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    CloseHandle(file);
    return true;
}

}  // namespace setup
