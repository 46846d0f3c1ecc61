// The common controls area's control calls: what InitCommonControlsEx was asked for.
#include <winplat/control/activation.h>

#include "state.h"

namespace winplat::control {

DWORD CommonControlClasses() {
    return comctl::RequestedClasses();
}

int CommonControlInitialisations() {
    return comctl::Initialisations();
}

}  // namespace winplat::control
