// plugin_filter_preference: reads, writes and resets a handle's settings, switches colour
// matching and runs the colour adjustment and profile dialogs over them. Records pass through byte
// for byte; only their size and tag are checked.
#include <cstring>

#include "AdjustmentDialog.h"
#include "FilterHandle.h"
#include "ProfileDialog.h"

using namespace filter;

namespace filter {
namespace {

// size is optional for every command; where it is given, each command that returns no record
// reports 0 through it.
void ClearSize(int32_t* size) {
    if (size) *size = 0;
}

// Replaces the settings with a record of exactly FILTER_SETTINGS_SIZE bytes whose size and tag
// fields match; a rejected record leaves the settings unchanged.
int32_t SetSettings(FilterHandle& handle, const void* data, int32_t* size, int16_t* err) {
    // The caller's size is checked before the record's own fields.
    if (!data || !size || *size != FILTER_SETTINGS_SIZE)
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    // The record is checked in a local copy, so nothing is assumed about the caller's alignment
    // and the handle stays untouched until both fields fit.
    FilterSettings incoming;
    std::memcpy(&incoming, data, sizeof incoming);
    if (incoming.recordSize != FILTER_SETTINGS_SIZE || incoming.recordTag != FILTER_SETTINGS_TAG)
        return Report(err, FILTER_ERROR_SETTINGS_RECORD, 0);
    std::memcpy(&handle.settings, data, sizeof handle.settings);
    return Report(err, FILTER_OK, 1);
}

// With null data this is the size query.
int32_t GetSettings(const FilterHandle& handle, void* data, int32_t* size, int16_t* err) {
    // Without size there is neither a query nor a copy.
    if (!size) return Report(err, FILTER_ERROR_ARGUMENT, 0);
    if (data) {
        // A buffer of any other size receives nothing, and size is set to 0 rather than to the
        // size it needs.
        if (*size != FILTER_SETTINGS_SIZE) {
            *size = 0;
            return Report(err, FILTER_ERROR_ARGUMENT, 0);
        }
        FilterSettings copy;
        std::memcpy(&copy, &handle.settings, sizeof copy);
        // The copy always carries the record's size and tag, whatever the stored settings hold, so
        // a record read here passes SetSettings' check.
        copy.recordSize = FILTER_SETTINGS_SIZE;
        copy.recordTag = FILTER_SETTINGS_TAG;
        std::memcpy(data, &copy, sizeof copy);
    }
    *size = FILTER_SETTINGS_SIZE;
    // The size query and the copy both end here, with size set to FILTER_SETTINGS_SIZE.
    return Report(err, FILTER_OK, 1);
}

// The data is the parent window. The profile dialog's own outcome is not reported.
int32_t ShowDialog(FilterHandle& handle, int16_t subCommand, void* data, int32_t* size,
                   int16_t* err) {
    // No record is returned, so size is cleared before the subcommand is even checked.
    ClearSize(size);
    HWND parent = static_cast<HWND>(data);
    FilterSettings& s = handle.settings;
    switch (subCommand) {
        case FILTER_PREF_SUB_ADJUSTMENT:
            // The adjustment dialog reports its own result through err and the return value; it
            // receives the settings by reference together with both bindings.
            return ShowAdjustmentDialog(parent, s, handle.resizeBinding, handle.colorMatchBinding,
                                        err);
        case FILTER_PREF_SUB_PROFILE:
            // The profile dialog receives both path fields and the intent of the settings;
            // whatever it does, this command reports success.
            ShowProfileDialog(parent, s.inputProfile, s.outputProfile, s.renderingIntent,
                              handle.colorMatchBinding);
            return Report(err, FILTER_OK, 1);
        default:
            return Report(err, FILTER_ERROR_ARGUMENT, 0);
    }
}

// Only the profile subcommand switches matching. It sets colorMatching to 1 or 0, which
// plugin_filter_initpage and the page pass test from the next page on.
int32_t SwitchMatching(FilterHandle& handle, int16_t subCommand, int32_t on, int32_t* size,
                       int16_t* err) {
    ClearSize(size);
    if (subCommand != FILTER_PREF_SUB_PROFILE) return Report(err, FILTER_ERROR_ARGUMENT, 0);
    handle.settings.colorMatching = on;
    return Report(err, FILTER_OK, 1);
}

}  // namespace
}  // namespace filter

WINPLAT_EXPORT int32_t WINAPI plugin_filter_preference(FilterHandle* handle, int16_t command,
                                                       int16_t subCommand, void* data,
                                                       int32_t* size, int16_t* err) {
    // With no handle every command fails, and size is still cleared.
    if (!handle) {
        ClearSize(size);
        return Report(err, FILTER_ERROR_ARGUMENT, 0);
    }
    switch (command) {
        // A reset returns no record, so size is cleared after the settings are reset.
        case FILTER_PREF_RESET:
            ResetFilterSettings(*handle);
            ClearSize(size);
            return Report(err, FILTER_OK, 1);
        case FILTER_PREF_SET:
            return SetSettings(*handle, data, size, err);
        case FILTER_PREF_GET:
            return GetSettings(*handle, data, size, err);
        case FILTER_PREF_DIALOG:
            return ShowDialog(*handle, subCommand, data, size, err);
        case FILTER_PREF_MATCHING_ON:
            return SwitchMatching(*handle, subCommand, 1, size, err);
        case FILTER_PREF_MATCHING_OFF:
            return SwitchMatching(*handle, subCommand, 0, size, err);
        // Any unknown command fails with the argument error and clears size.
        default:
            ClearSize(size);
            return Report(err, FILTER_ERROR_ARGUMENT, 0);
    }
}
