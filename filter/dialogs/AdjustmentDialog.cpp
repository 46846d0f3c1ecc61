/*
 * Runs the colour adjustment dialog over copies of the caller's settings and library bindings,
 * held in one module-wide context that each handler below reads and changes. Open fills the
 * sliders and edit boxes from the row table. Slider moves, edit boxes losing the focus and the
 * three switches change the working copy or the nine values, then redraw the previews. Only an
 * accepted OK puts the values into the working copy, which ShowAdjustmentDialog then copies whole
 * into the caller's record. After each run every block is freed and the context is cleared.
 */
#include "AdjustmentDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "AdjustmentRows.h"
#include "AdjustmentSettingsFile.h"
#include "DialogMessages.h"
#include "FileChoosers.h"
#include "FilterHandle.h"
#include "GammaText.h"
#include "ModuleDirectory.h"
#include "ModuleMemory.h"
#include "ProfileDialog.h"
#include "ResourceIds.h"
#include "RgbProfileTest.h"
#include "SampleAreaDrawing.h"

namespace filter {
namespace {

// The dialog's end when its picture buffer cannot be allocated: neither OK nor Cancel.
constexpr INT_PTR kNoPictureBuffer = 3;

AdjustmentDialogContext context;

// The switches and the controls each one enables.
bool IsOn(int32_t value) {
    // Only 1 counts as on: a loaded switch byte of 2 shows as off.
    return value == 1;
}

void EnableRange(HWND dialog, WORD first, WORD last, bool on) {
    for (WORD id = first; id <= last; ++id) EnableWindow(GetDlgItem(dialog, id), on);
}

void EnableRows(HWND dialog, size_t first, size_t end, bool on) {
    for (size_t i = first; i < end; ++i) {
        EnableWindow(GetDlgItem(dialog, kAdjustmentRows[i].edit), on);
        EnableWindow(GetDlgItem(dialog, kAdjustmentRows[i].slider), on);
    }
}

void ShowColorAdjustGroup(HWND dialog) {
    const bool on = IsOn(context.working->colorAdjust);
    CheckDlgButton(dialog, kColorAdjustSwitch, on ? BST_CHECKED : BST_UNCHECKED);
    EnableRange(dialog, kFirstAdjustmentText, kLastAdjustmentText, on);
    // Rows 0..6 are the colour adjustment rows; the unsharp rows start at kFirstUnsharpRow (7).
    EnableRows(dialog, 0, kFirstUnsharpRow, on);
}

void ShowUnsharpGroup(HWND dialog) {
    const bool on = IsOn(context.working->unsharpMask);
    CheckDlgButton(dialog, kUnsharpMaskSwitch, on ? BST_CHECKED : BST_UNCHECKED);
    EnableRange(dialog, kFirstUnsharpText, kLastUnsharpText, on);
    EnableRows(dialog, kFirstUnsharpRow, kAdjustmentRows.size(), on);
}

void ShowColorMatchingGroup(HWND dialog) {
    const bool on = IsOn(context.working->colorMatching);
    CheckDlgButton(dialog, kColorMatchingSwitch, on ? BST_CHECKED : BST_UNCHECKED);
    EnableRange(dialog, kSetProfileButton, kOutputProfileLabel, on);
}

void ShowProfileNames(HWND dialog) {
    SetDlgItemTextA(dialog, kInputProfileName, FileNamePart(context.working->inputProfile));
    SetDlgItemTextA(dialog, kOutputProfileName, FileNamePart(context.working->outputProfile));
}

void ShowValue(HWND dialog, const AdjustmentRow& row, int32_t value) {
    const std::string text = row.gamma ? FormatGammaText(value) : std::to_string(value);
    SetDlgItemTextA(dialog, row.edit, text.c_str());
}

int32_t SliderPosition(HWND slider) {
    return static_cast<int32_t>(SendMessageA(slider, TBM_GETPOS, 0, 0));
}

void Redraw(HWND dialog) {
    DrawPreviews(context, dialog);
}

void Open(HWND dialog) {
    // Empty paths make the first file choosers start without a proposed file.
    context.samplePath[0] = context.savePath[0] = context.loadPath[0] = '\0';
    context.picture = {static_cast<uint8_t*>(AllocModuleBlock(kPreviewBufferBytes)), 0, 0, false};
    if (!context.picture.pixels) {
        // Ends the dialog before any control is set up; ShowAdjustmentDialog reports this as a
        // memory error.
        EndDialog(dialog, kNoPictureBuffer);
        return;
    }
    context.values = TakeAdjustmentValues(*context.working);
    for (size_t i = 0; i < kAdjustmentRows.size(); ++i) {
        const AdjustmentRow& row = kAdjustmentRows[i];
        HWND slider = GetDlgItem(dialog, row.slider);
        context.sliders[i] = slider;
        // The range is set before the position, so that the position is limited to the row's
        // range.
        SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELONG(row.min, row.max));
        SendMessageA(slider, TBM_SETPOS, TRUE, context.values.*row.value);
        // The slider stops at the nearer end; the working value stays as it is.
        ShowValue(dialog, row, SliderPosition(slider));
    }
    ShowColorAdjustGroup(dialog);
    ShowUnsharpGroup(dialog);
    EnableWindow(GetDlgItem(dialog, kColorMatchingSwitch), TRUE);
    ShowProfileNames(dialog);
    ShowColorMatchingGroup(dialog);
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
}

// After "Load settings": the boxes show the values as loaded, the sliders as far as they go.
void Refresh(HWND dialog) {
    for (size_t i = 0; i < kAdjustmentRows.size(); ++i) {
        const AdjustmentRow& row = kAdjustmentRows[i];
        SendMessageA(context.sliders[i], TBM_SETPOS, TRUE, context.values.*row.value);
        ShowValue(dialog, row, context.values.*row.value);
    }
    ShowColorAdjustGroup(dialog);
    ShowUnsharpGroup(dialog);
    ShowProfileNames(dialog);
    ShowColorMatchingGroup(dialog);
    Redraw(dialog);
}

void SliderMoved(HWND dialog, HWND slider, WORD code) {
    // Codes up to TB_BOTTOM are handled, and TB_ENDTRACK (8) is skipped. The end of a drag
    // therefore does not redraw a second time.
    if (code > TB_BOTTOM) return;
    const auto found = std::find(context.sliders.begin(), context.sliders.end(), slider);
    // A null handle comes from a window scroll bar rather than a slider; handles not in the table
    // are ignored.
    if (!slider || found == context.sliders.end()) return;
    const AdjustmentRow& row = kAdjustmentRows[found - context.sliders.begin()];
    context.values.*row.value = SliderPosition(slider);
    ShowValue(dialog, row, context.values.*row.value);
    // Repaints the changed edit box first, so the new number shows before the preview is drawn.
    UpdateWindow(dialog);
    Redraw(dialog);
}

// An edit box left: its text, limited to the row's range, becomes the slider's position and the
// working value.
void EditLeft(HWND dialog, const AdjustmentRow& row) {
    int32_t typed = 0;
    if (row.gamma) {
        char text[5] = {};
        // Four characters plus the terminator; longer text is cut to its first four.
        GetDlgItemTextA(dialog, row.edit, text, sizeof text);
        typed = ParseGammaText(text);
    } else {
        // Text that is not a number reads as 0 and is then limited: on the amount row 0 becomes
        // 25, and 400 becomes 325.
        typed = static_cast<INT>(GetDlgItemInt(dialog, row.edit, nullptr, TRUE));
    }
    const int32_t value = std::clamp(typed, row.min, row.max);
    SendMessageA(GetDlgItem(dialog, row.slider), TBM_SETPOS, TRUE, value);
    context.values.*row.value = value;
    ShowValue(dialog, row, value);
    UpdateWindow(dialog);
    Redraw(dialog);
}

const AdjustmentRow* RowOfEdit(WORD id) {
    for (const AdjustmentRow& row : kAdjustmentRows)
        if (row.edit == id) return &row;
    return nullptr;
}

void Toggle(HWND dialog, int32_t& value, void (*show)(HWND)) {
    // Any value other than 1 becomes 1, so a switch loaded as 2 turns on at the first click.
    value = IsOn(value) ? 0 : 1;
    show(dialog);
    Redraw(dialog);
}

void SetProfiles(HWND dialog) {
    // The profile dialog edits the working paths and intent directly; only OK refreshes the shown
    // names.
    if (ShowProfileDialog(dialog, context.working->inputProfile, context.working->outputProfile,
                          context.working->renderingIntent, *context.colorMatch) == IDOK)
        ShowProfileNames(dialog);
}

void LoadBitmap(HWND dialog) {
    if (BrowseForFile("Load bitmap file", "bmp file (*.bmp)\0*.bmp\0", context.samplePath) &&
        !LoadPreviewBitmapFile(context))
        ShowDialogError("Can not load bitmap file.", "Load bitmap file");
    // Redraws also after a cancelled choice or a failed load.
    Redraw(dialog);
}

void SaveSettings() {
    if (ShowSaveFileDialog(GetActiveWindow(), "Save settings", nullptr, context.savePath) &&
        !WriteAdjustmentSettingsFile(*context.working, context.values, context.savePath))
        ShowDialogError("Can not save settings.", "Save settings");
}

void LoadSettings(HWND dialog) {
    if (!ShowOpenFileDialog(GetActiveWindow(), "Load settings", nullptr, nullptr, context.loadPath))
        return;
    // The read takes over nothing unless all 16 bytes were read and the first byte checks out, so
    // a failure leaves the dialog as it was.
    if (!ReadAdjustmentSettingsFile(*context.working, context.values, context.loadPath)) {
        ShowDialogError("Can not load settings.", "Load settings");
        return;
    }
    Refresh(dialog);
}

// Enter in an edit box ends the dialog before the box loses the focus: its text counts as if
// the box had been left.
void CommitFocusedEdit(HWND dialog) {
    HWND focus = GetFocus();
    // Only the dialog's own children are considered, and of them only edit boxes listed in the
    // rows.
    if (!focus || GetParent(focus) != dialog) return;
    if (const AdjustmentRow* row = RowOfEdit(static_cast<WORD>(GetDlgCtrlID(focus))))
        EditLeft(dialog, *row);
}

void Accept(HWND dialog) {
    CommitFocusedEdit(dialog);
    const FilterSettings& w = *context.working;
    // With colour matching on, both profiles must pass the RGB test; otherwise the dialog stays
    // open and nothing is put.
    if (IsOn(w.colorMatching) && (!IsRgbProfile(w.inputProfile, *context.colorMatch) ||
                                  !IsRgbProfile(w.outputProfile, *context.colorMatch))) {
        ShowDialogError("Ignore ICC Profile setting.", "Colormatching");
        return;
    }
    // EndDialog only marks the dialog to end. The values put next still reach the working copy
    // before DialogBoxParamA returns and the copy back.
    EndDialog(dialog, IDOK);
    PutAdjustmentValues(context.values, *context.working);
}

void Command(HWND dialog, WORD id, WORD code) {
    // The edit boxes are matched first, and only their EN_KILLFOCUS counts; buttons act only on
    // BN_CLICKED.
    if (const AdjustmentRow* row = RowOfEdit(id)) {
        if (code == EN_KILLFOCUS) EditLeft(dialog, *row);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case kColorMatchingSwitch:
            return Toggle(dialog, context.working->colorMatching, ShowColorMatchingGroup);
        case kColorAdjustSwitch:
            return Toggle(dialog, context.working->colorAdjust, ShowColorAdjustGroup);
        case kUnsharpMaskSwitch:
            return Toggle(dialog, context.working->unsharpMask, ShowUnsharpGroup);
        case kSetProfileButton:
            return SetProfiles(dialog);
        case kLoadBitmapButton:
            return LoadBitmap(dialog);
        case kSaveSettingsButton:
            return SaveSettings();
        case kLoadSettingsButton:
            return LoadSettings(dialog);
        case IDOK:
            return Accept(dialog);
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return;
        default:
            return;
    }
}

INT_PTR CALLBACK AdjustmentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Open(dialog);
            return TRUE;
        case WM_PAINT: {
            // Painted inside BeginPaint and EndPaint, so that nothing erases the areas after.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(dialog, &paint);
            PaintSampleOriginals(context, dialog, dc);
            DrawPreviews(context, dialog, dc);
            EndPaint(dialog, &paint);
            return FALSE;
        }
        case WM_HSCROLL:
            SliderMoved(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
            return TRUE;
        case WM_COMMAND:
            Command(dialog, LOWORD(wParam), HIWORD(wParam));
            return FALSE;
        default:
            return FALSE;
    }
}

void RegisterSliderClass() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
}

}  // namespace

int32_t ShowAdjustmentDialog(HWND parent, FilterSettings& settings, const ResizeBinding& resize,
                             const ColorMatchBinding& colorMatch, int16_t* err) {
    // Clearing first leaves no handle or pointer from an earlier run.
    context = {};
    context.working = static_cast<FilterSettings*>(AllocModuleBlock(sizeof(FilterSettings)));
    context.resize = static_cast<ResizeBinding*>(AllocModuleBlock(sizeof(ResizeBinding)));
    context.colorMatch =
        static_cast<ColorMatchBinding*>(AllocModuleBlock(sizeof(ColorMatchBinding)));
    // The dialog runs only when all three copies exist; otherwise the result stays 0 and a memory
    // error is reported.
    const bool copies = context.working && context.resize && context.colorMatch;
    INT_PTR result = 0;
    if (copies) {
        std::memcpy(context.working, &settings, sizeof settings);
        // The paths are read within their fields and always terminated.
        CopyPath(context.working->inputProfile, settings.inputProfile);
        CopyPath(context.working->outputProfile, settings.outputProfile);
        *context.resize = resize;
        *context.colorMatch = colorMatch;
        RegisterSliderClass();
        result = DialogBoxParamA(ModuleInstance(), kAdjustmentDialogName, parent,
                                 AdjustmentDialogProc, 0);
        // Cancel, failure to create the dialog and a missing picture buffer all leave `settings`
        // untouched.
        if (result == IDOK) std::memcpy(&settings, context.working, sizeof settings);
    }
    FreeModuleBlock(context.picture.pixels);
    FreeModuleBlock(context.colorMatch);
    FreeModuleBlock(context.resize);
    FreeModuleBlock(context.working);
    // Cleared after freeing, so ShownSampleAreas returns empty areas when no dialog runs.
    context = {};
    // With a result of kNoPictureBuffer the error is FILTER_ERROR_MEMORY; a dialog that cannot be
    // created still reports FILTER_OK.
    const bool allocated = copies && result != kNoPictureBuffer;
    return Report(err, allocated ? FILTER_OK : FILTER_ERROR_MEMORY, result == IDOK ? 1 : 0);
}

const SampleAreas& ShownSampleAreas() {
    return context.areas;
}

}  // namespace filter
