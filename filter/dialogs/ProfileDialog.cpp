// The profile dialog's state is module-wide while it runs, as only one runs in a process.
#include "ProfileDialog.h"

#include "DialogMessages.h"
#include "FileChoosers.h"
#include "ModuleDirectory.h"
#include "ResourceIds.h"
#include "RgbProfileTest.h"

namespace filter {
namespace {

constexpr char kCaption[] = "Colormatching";
constexpr char kProfileFilter[] = "Icc Profile (*.icc)\0*.icc;*.icm\0";

// The values the dialog edits. The intent is carried along, but no handler here writes it.
struct ProfilePaths {
    PathField input;
    PathField output;
    int16_t intent;
};

// committed holds what the caller passed in and, after OK, what goes back. working is edited while
// the dialog runs and reaches committed only through Accept, so a Cancel leaves committed as it
// was passed.
struct ProfileDialogState {
    ProfilePaths committed;
    ProfilePaths working;
    ColorMatchBinding library;
};

// The one shared instance. ShowProfileDialog fills it before the dialog starts and reads it back
// afterwards.
ProfileDialogState state;

// Only file-name parts are shown; the full paths stay in working.
void ShowNames(HWND dialog) {
    SetDlgItemTextA(dialog, kProfileInputName, FileNamePart(state.working.input));
    SetDlgItemTextA(dialog, kProfileOutputName, FileNamePart(state.working.output));
}

// "Set Profile...": the chooser starts from a copy, which it reduces, so a cancel loses nothing.
void ChooseProfile(HWND dialog, PathField& working) {
    PathField chosen;
    CopyPath(chosen, working);
    // BrowseForFile reduces the path even on a cancel. Working therefore changes only after a
    // chosen file passes the RGB test.
    if (!BrowseForFile("OPEN Icc profile", kProfileFilter, chosen)) return;
    if (!IsRgbProfile(chosen, state.library)) {
        ShowDialogError("Can not use this profile on current ribbon and image mode.", kCaption);
        return;
    }
    CopyPath(working, chosen);
    ShowNames(dialog);
}

void Accept(HWND dialog) {
    // The test after committing only warns. The paths stay committed and the dialog still ends
    // with OK.
    state.committed = state.working;
    if (!IsRgbProfile(state.committed.input, state.library) ||
        !IsRgbProfile(state.committed.output, state.library))
        ShowDialogError("Can not find right ICC Profile.", kCaption);
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // Each run starts from the committed values, so the edits of a cancelled run are gone.
        state.working = state.committed;
        ShowNames(dialog);
        SetFocus(GetDlgItem(dialog, IDOK));
        // FALSE because the focus was set here. TRUE would let the dialog manager choose it.
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            Accept(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kSetInputProfileButton:
            ChooseProfile(dialog, state.working.input);
            return TRUE;
        case kSetOutputProfileButton:
            ChooseProfile(dialog, state.working.output);
            return TRUE;
        default:
            // Intent radio clicks count as handled, but they change no stored value.
            return LOWORD(wParam) >= kFirstIntentRadio && LOWORD(wParam) <= kLastIntentRadio;
    }
}

}  // namespace

INT_PTR ShowProfileDialog(HWND parent, PathField& input, PathField& output, int16_t& intent,
                          const ColorMatchBinding& library) {
    CopyPath(state.committed.input, input);
    CopyPath(state.committed.output, output);
    state.committed.intent = intent;
    state.library = library;
    const INT_PTR result =
        DialogBoxParamA(ModuleInstance(), kProfileDialogName, parent, ProfileDialogProc, 0);
    // The caller's fields change only on OK. On Cancel or failure they keep their values.
    if (result == IDOK) {
        CopyPath(input, state.committed.input);
        CopyPath(output, state.committed.output);
        intent = state.committed.intent;
    }
    return result;
}

}  // namespace filter
