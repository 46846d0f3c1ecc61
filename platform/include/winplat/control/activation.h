// What tests learn of activation contexts and common controls: which module's manifest a
// context names, how many contexts are not yet released, and which control classes
// InitCommonControlsEx was asked for.
#pragma once

#include <winplat/control/guard.h>

#include <windows.h>

#include <optional>
#include <string>

namespace winplat::control {

struct ActivationContext {
    HMODULE module;
    std::u16string resourceName;  // "#2" for a numbered resource
    std::string manifest;         // the manifest's bytes
};

// The context a handle names, or nullopt when it is not a live context.
std::optional<ActivationContext> DescribeActivationContext(HANDLE context) WINPLAT_VISIBLE;
// The contexts created and not yet released.
size_t LiveActivationContexts() WINPLAT_VISIBLE;

// The ICC_ classes that InitCommonControlsEx was asked for since the process began, and how
// many calls InitCommonControls and InitCommonControlsEx had.
DWORD CommonControlClasses() WINPLAT_VISIBLE;
int CommonControlInitialisations() WINPLAT_VISIBLE;

}  // namespace winplat::control
