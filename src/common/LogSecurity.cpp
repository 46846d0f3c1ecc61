// The security attributes of the debug log: open to everyone, inherited by what it contains.
#include <sddl.h>
#include <windows.h>

#include "Diagnostics.h"

namespace common {

bool BuildLogSecurity(PSECURITY_DESCRIPTOR* descriptor, SECURITY_ATTRIBUTES* attributes) {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:(A;OICI;GA;;;WD)",
                                                              SDDL_REVISION_1, descriptor, nullptr))
        return false;
    attributes->nLength = sizeof(SECURITY_ATTRIBUTES);
    attributes->lpSecurityDescriptor = *descriptor;
    attributes->bInheritHandle = TRUE;
    return true;
}

void FreeLogSecurity(SECURITY_ATTRIBUTES* attributes) {
    LocalFree(attributes->lpSecurityDescriptor);
    attributes->lpSecurityDescriptor = nullptr;
}

}  // namespace common
