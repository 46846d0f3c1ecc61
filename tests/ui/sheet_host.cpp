/*
 * Records each call the driver's sheet callback makes to the host. The constructor aims the info
 * record's handle and function at this object. Function logs each call and answers 0x7100 plus its
 * position, or 0 from the chosen failure call on. The destructor destroys the page handles that
 * were accepted.
 */
#include "sheet_host.h"

#include <prsht.h>

namespace ui_test {

SheetHost::SheetHost() {
    info_.cbSize = sizeof info_;
    info_.Version = 0x0100;
    info_.hComPropSheet = this;
    info_.pfnComPropSheet = Function;
}

SheetHost::~SheetHost() {
    for (const HostCall& call : calls_)
        if (call.function == CPSFUNC_ADD_HPROPSHEETPAGE && call.first)
            DestroyPropertySheetPage(reinterpret_cast<HPROPSHEETPAGE>(call.first));
}

PROPSHEETUI_INFO& SheetHost::Info(WORD reason, LPARAM init) {
    info_.Reason = reason;
    info_.lParamInit = init;
    return info_;
}

LONG_PTR CALLBACK SheetHost::Function(HANDLE handle, WORD function, LPARAM first, LPARAM second) {
    auto& host = *static_cast<SheetHost*>(handle);
    host.calls_.push_back({function, first, second});
    const int nth = static_cast<int>(host.calls_.size());
    // With FailFrom(2), the first call answers 0x7101 and every later one answers 0.
    if (host.failFrom_ && nth >= host.failFrom_) {
        // A refused page stays the caller's to release.
        host.calls_.back().first = function == CPSFUNC_ADD_HPROPSHEETPAGE ? 0 : first;
        return 0;
    }
    return 0x7100 + nth;
}

}  // namespace ui_test
