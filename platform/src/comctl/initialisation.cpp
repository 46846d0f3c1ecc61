// InitCommonControls and InitCommonControlsEx: the controls are always there, so the calls
// only check their record and note what was asked for.
#include <commctrl.h>

#include <atomic>

#include "state.h"

namespace {
std::atomic<DWORD> requested{0};
std::atomic<int> calls{0};
}  // namespace

WINPLAT_API void WINAPI InitCommonControls(void) {
    ++calls;
}

WINPLAT_API BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    ++calls;
    if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    requested |= picce->dwICC;
    return TRUE;
}

namespace winplat::comctl {

DWORD RequestedClasses() {
    return requested;
}

int Initialisations() {
    return calls;
}

}  // namespace winplat::comctl
