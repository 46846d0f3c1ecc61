// What the common controls area exposes of its process-wide state to its control calls
// (comctl/control.cpp).
#pragma once

#include <windef.h>

namespace winplat::comctl {

// The classes asked for and the calls made (initialisation.cpp).
DWORD RequestedClasses();
int Initialisations();

}  // namespace winplat::comctl
