// File version information: the fixed version record and the texts that a module of this
// package carries in its file (see WINPLAT_MODULE_VERSION and WINPLAT_MODULE_VERSION_STRINGS in
// winplat/module.h), read without loading the module.
#pragma once

#include "windef.h"

#define VS_FFI_SIGNATURE 0xFEEF04BD
#define VS_FFI_STRUCVERSION 0x00010000
#define VOS_NT_WINDOWS32 0x00040004
#define VFT_APP 0x00000001
#define VFT_DLL 0x00000002

typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);
static_assert(offsetof(VS_FIXEDFILEINFO, dwProductVersionMS) == 16);

// The size of the version block of a file: 0 when the file carries no version (last error
// ERROR_RESOURCE_TYPE_NOT_FOUND) or cannot be read. `lpdwHandle`, when given, is set to 0.
WINPLAT_API DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle);
// Copies the version block; `dwLen` must hold all of it.
WINPLAT_API BOOL WINAPI GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD dwHandle, DWORD dwLen,
                                            LPVOID lpData);
// A value of the block: "\\" gives its VS_FIXEDFILEINFO (`puLen` in bytes),
// "\\StringFileInfo\\<language and code page>\\<key>" a text (`puLen` in characters with the
// NUL), "\\VarFileInfo\\Translation" the language in the low word and the code page in the high
// word of a DWORD (`puLen` 4). Keys match without regard to case.
WINPLAT_API BOOL WINAPI VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer,
                                       PUINT puLen);
