/*
 * Creates an activation context from the driver module's manifest resource and activates it in the
 * constructor. The destructor deactivates it through the saved cookie and then releases it,
 * skipping whichever step never happened.
 */
#include "ActivationContext.h"

#include <DriverProcess.h>

namespace ui {

ModuleActivation::ModuleActivation() {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    request.hModule = common::GetDriverModule();
    context_ = CreateActCtxW(&request);
    if (context_ != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(context_, &cookie_) != FALSE;
}

ModuleActivation::~ModuleActivation() {
    if (active_) DeactivateActCtx(0, cookie_);
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
}

}  // namespace ui
