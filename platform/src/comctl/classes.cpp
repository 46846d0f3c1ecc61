// The common controls' window classes, registered as global classes when the library is
// loaded, as the common-controls library registers them when a process loads it: every one
// reserves the extra bytes of its state and keeps the font it is given (user/window_manager.h).
#include <commctrl.h>

#include "procedures.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

bool RegisterClasses() {
    struct Row {
        LPCWSTR name;
        WNDPROC procedure;
    } rows[] = {
        {TRACKBAR_CLASSW, user::KeepingFont<TrackbarProcedure>},
        {UPDOWN_CLASSW, user::KeepingFont<UpDownProcedure>},
        {PROGRESS_CLASSW, user::KeepingFont<ProgressProcedure>},
        {WC_TABCONTROLW, user::KeepingFont<TabControlProcedure>},
    };
    for (const auto& row : rows) {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.style = CS_GLOBALCLASS;
        c.lpfnWndProc = row.procedure;
        c.cbWndExtra = user::kControlExtra;
        c.lpszClassName = row.name;
        RegisterClassExW(&c);
    }
    return true;
}

[[maybe_unused]] const bool registered = RegisterClasses();

}  // namespace
}  // namespace winplat::comctl
