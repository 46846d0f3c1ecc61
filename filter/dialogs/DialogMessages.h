// The dialogs' error messages: boxes without an owner, task-modal, with the error icon and an
// OK button.
#pragma once

#include <windows.h>

namespace filter {

inline void ShowDialogError(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace filter
