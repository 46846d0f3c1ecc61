// Security descriptors from their text form (the security descriptor definition language).
#pragma once

#include "windef.h"
#include "winnt.h"

#define SDDL_REVISION_1 1

// Builds a self-relative security descriptor from text such as "D:(A;OICI;GA;;;WD)"; the
// descriptor is released with LocalFree.
WINPLAT_API BOOL WINAPI ConvertStringSecurityDescriptorToSecurityDescriptorW(
    LPCWSTR StringSecurityDescriptor, DWORD StringSDRevision,
    PSECURITY_DESCRIPTOR* SecurityDescriptor, PULONG SecurityDescriptorSize);
