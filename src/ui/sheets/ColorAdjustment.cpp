/*
 * Runs the colour filter module's adjustment dialog over a caller's copy of the filter settings.
 * RunColorAdjustment claims a process-wide flag, opens a filter handle through the module's entry
 * points and passes it to Adjust, which pushes the copy in, shows the dialog and reads the
 * settings back. After the claim succeeds, the flag is cleared on every path, and the handle is
 * closed and released whenever one was opened.
 */
#include "ColorAdjustment.h"

#include <Diagnostics.h>

#include <atomic>

#include "ColorFilterModule.h"

namespace ui {
namespace {

// 1 while a run is under way. It is claimed by compare-exchange, so two callers cannot both start
// a run.
std::atomic<LONG> gDialogOpen{0};

// A trace line to the debugger, then its line end.
void Trace(const WCHAR* text) {
    common::DebugTrace(u"%s", text);
    common::DebugTrace(u"\r\n");
}

// The steps after a successful open; the handle is closed by the caller.
int16_t Adjust(const FilterEntryPoints& f, FilterHandle* handle, HWND page,
               FilterSettingsBlob& copy, LONG& confirmed) {
    // The module writes its error code here, and each failed step returns that code.
    int16_t code = 0;
    // Only a copy holding earlier settings is handed in; an invalid copy leaves the module's own
    // settings for the dialog.
    if (copy.valid == 1) {
        int32_t size = static_cast<int32_t>(copy.length);
        if (f.preference(handle, FILTER_PREF_SET, 0, copy.area, &size, &code) != 1) {
            Trace(u"....Error Set Parameter");
            return code;
        }
    }
    // The dialog's return value (1 when confirmed) is only used after the settings have been read
    // back; a nonzero code is a failure whatever the return.
    const int32_t result =
        f.preference(handle, FILTER_PREF_DIALOG, FILTER_PREF_SUB_ADJUSTMENT, page, nullptr, &code);
    if (code != 0) {
        Trace(u"....Error Open Dialog");
        return code;
    }
    // A GET without a buffer only reports the size needed.
    int32_t size = 0;
    if (f.preference(handle, FILTER_PREF_GET, 0, nullptr, &size, &code) != 1) {
        Trace(u"....Error Get Parameter Data Size");
        return code;
    }
    // The size is checked before the second GET, so the module is never given more than the copy's
    // area; one byte over the area gives kSettingsTooLarge.
    if (size < 0 || static_cast<DWORD>(size) > kFilterSettingsAreaSize) {
        Trace(u"....Error Paramer Buffer Over");
        return kSettingsTooLarge;
    }
    if (f.preference(handle, FILTER_PREF_GET, 0, copy.area, &size, &code) != 1) {
        Trace(u"....Error Get Parameter Data");
        return code;
    }
    copy.valid = 1;
    copy.length = static_cast<DWORD>(size);
    // This line is reached only when every step succeeded; any earlier return leaves *confirmed at
    // the 0 set by the caller.
    confirmed = result == 1 ? 1 : 0;
    return 0;
}

}  // namespace

int16_t RunColorAdjustment(HWND page, FilterSettingsBlob* copy, LONG* confirmed) {
    if (!copy || !confirmed) {
        common::ReportNullArgument(34);
        return kNoAdjustmentTarget;
    }
    *confirmed = 0;
    LONG closed = 0;
    // On failure `closed` receives the current value, which is not used.
    if (!gDialogOpen.compare_exchange_strong(closed, 1)) {
        common::ShowDriverError(
            u"The color adjustment dialog window has already opened! Please close the window.",
            u"Warning");
        return 0;
    }
    int16_t code = 0;
    const FilterEntryPoints* f = ColorFilter();
    // A missing module gives no handle without calling open, and the return value tells the two
    // failures apart.
    FilterHandle* handle = f ? f->open(&code) : nullptr;
    if (!handle) {
        Trace(u"....Error Open DLL");
        gDialogOpen = 0;
        return f ? code : kNoFilterModule;
    }
    code = Adjust(*f, handle, page, *copy, *confirmed);
    // The handle is closed before its memory is released.
    f->close(handle);
    f->disposPtr(handle);
    gDialogOpen = 0;
    return code;
}

}  // namespace ui
