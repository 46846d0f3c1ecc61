// What the dialog manager keeps of each dialog besides its window: whether its procedure takes
// 8-bit text, whether it has ended and with which result, its default button, the name of its
// template, by which a script finds it, and the font its template names with the dialog units
// that font gives.
#pragma once

#include <windows.h>
#include <winplat/module.h>

#include "geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace winplat::user {

struct DialogState {
    bool ansi;
    std::u16string name;  // "#113" for a numbered template
    bool ended = false;
    INT_PTR result = 0;
    WORD defaultId = IDOK;
    SIZE baseUnits = SystemBaseUnits();
    HFONT font = nullptr;  // the template's font, the dialog's own: deleted with the dialog
};

void AddDialog(HWND dialog, DialogState state);
void RemoveDialog(HWND dialog);
std::optional<DialogState> DialogOf(HWND dialog);
// Records the end of a dialog; false when the window is no dialog.
bool EndDialogState(HWND dialog, INT_PTR result);
void SetDefaultId(HWND dialog, WORD id);

// The name a template is known by: its string, or "#" and its number.
std::u16string TemplateName(LPCWSTR name);

// A dialog template of a module; nullptr (with the last error) when it is missing or is no
// dialog template.
const WINPLAT_DIALOG* FindTemplate(HINSTANCE instance, LPCWSTR name);

// The font a template names (DS_SETFONT with a face), made for a dialog; null without one.
HFONT TemplateFont(const WINPLAT_DIALOG& t);
// The dialog base units of a font as Windows derives them: the average width of the 52 Latin
// letters, rounded, and the font's cell height.
SIZE FontBaseUnits(HFONT font);
// The dialog base units of a template: its font's, else the system font's.
SIZE TemplateBaseUnits(const WINPLAT_DIALOG& t);

// Makes a dialog from its template, its controls, and sends WM_INITDIALOG (the focus going
// where Windows puts it); nullptr when the template is missing or a control cannot be made.
// A `child` dialog (a property sheet's page) is made a child of `owner` whatever its template
// says, without caption or frame.
HWND CreateDialogFromTemplate(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                              LPARAM parameter, bool ansi, bool child = false);

// The controls of a control's group: from the last WS_GROUP control before it (or the first
// control) to the next WS_GROUP control, hidden and disabled ones included.
std::vector<HWND> GroupOf(HWND dialog, HWND control);

// Gives a control the focus as the dialog manager does: an edit's whole text selected.
void FocusControl(HWND control);

}  // namespace winplat::user
