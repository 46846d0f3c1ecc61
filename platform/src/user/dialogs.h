// The dialog manager's records and templates (window_manager.h holds what the other areas
// share), and what only the window manager's own files use of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window_manager.h"

namespace winplat::user {

void RemoveDialog(HWND dialog);
// Records the end of a dialog; false when the window is no dialog.
bool EndDialogState(HWND dialog, INT_PTR result);
void SetDefaultId(HWND dialog, WORD id);

// The name a template is known by: its string, or "#" and its number.
std::u16string TemplateName(LPCWSTR name);

// The controls of a control's group: from the last WS_GROUP control before it (or the first
// control) to the next WS_GROUP control, hidden and disabled ones included.
std::vector<HWND> GroupOf(HWND dialog, HWND control);

// Gives a control the focus as the dialog manager does: an edit's whole text selected.
void FocusControl(HWND control);

}  // namespace winplat::user
