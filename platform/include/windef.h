// Basic Windows types with their Windows widths: LONG and DWORD are 32-bit, WCHAR is UTF-16,
// pointer-sized types are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
// WINAPI, CALLBACK and APIENTRY above expand to nothing, so Windows calling-convention markers
// drop out and every function keeps the platform's default.
#define CONST const
#define VOID void

// Marks an exported entry point of a module (all other symbols stay hidden).
#define WINPLAT_EXPORT extern "C" __attribute__((visibility("default")))
// Marks a function of the platform layer itself.
#define WINPLAT_API extern "C" __attribute__((visibility("default")))
// Marks a C++ function or class of the platform layer that other binaries call: its string and
// path helpers and its control interface.
#define WINPLAT_VISIBLE __attribute__((visibility("default")))

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef UINT* PUINT;
// 32-bit, unlike the 1-byte BOOLEAN below, so the two are not interchangeable inside records.
typedef int32_t BOOL;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
// char16_t is always 2 bytes, while wchar_t is 4 bytes on Linux, so WCHAR strings are not wchar_t
// strings and cannot be passed to wchar_t functions.
typedef char16_t WCHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORDLONG;
typedef float FLOAT;
typedef BYTE BOOLEAN;
typedef int64_t INT_PTR;
typedef uint64_t UINT_PTR;
typedef int64_t LONG_PTR;
typedef uint64_t ULONG_PTR;
typedef uint64_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;

typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef WORD* PWORD;
typedef WORD* LPWORD;
typedef DWORD* PDWORD;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef ULONG* PULONG;
typedef BOOL* PBOOL;
typedef BOOL* LPBOOL;
typedef INT* PINT;
typedef INT* LPINT;
typedef SHORT* PSHORT;
typedef CHAR* PSTR;
typedef CHAR* LPSTR;
typedef const CHAR* PCSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* PWSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWCHAR;
typedef const WCHAR* PCWSTR;
typedef const WCHAR* LPCWSTR;
typedef SIZE_T* PSIZE_T;

typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef HANDLE* LPHANDLE;
// Each handle becomes a pointer to its own struct, so passing an HDC where an HBITMAP is expected
// fails to compile. HGLOBAL, HLOCAL and HGDIOBJ below are plain void pointers and accept any
// handle.
#define WINPLAT_DECLARE_HANDLE(name) \
    struct name##__ {                \
        int unused;                  \
    };                               \
    typedef struct name##__* name
WINPLAT_DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
WINPLAT_DECLARE_HANDLE(HWND);
WINPLAT_DECLARE_HANDLE(HDC);
WINPLAT_DECLARE_HANDLE(HBITMAP);
WINPLAT_DECLARE_HANDLE(HBRUSH);
WINPLAT_DECLARE_HANDLE(HPEN);
WINPLAT_DECLARE_HANDLE(HFONT);
WINPLAT_DECLARE_HANDLE(HPALETTE);
WINPLAT_DECLARE_HANDLE(HRGN);
WINPLAT_DECLARE_HANDLE(HICON);
WINPLAT_DECLARE_HANDLE(HMENU);
WINPLAT_DECLARE_HANDLE(HRSRC);
WINPLAT_DECLARE_HANDLE(HKEY);
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HGDIOBJ;
typedef HICON HCURSOR;
typedef HKEY* PHKEY;

typedef INT_PTR(WINAPI* FARPROC)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define MAX_PATH 260

// LOWORD(0x12345678) is 0x5678 and HIWORD of it is 0x1234. The cast through DWORD_PTR lets
// pointers and LPARAMs be split as well.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(a)) | ((WORD)((BYTE)(b))) << 8))
// MAKELONG(0x5678, 0x1234) is 0x12345678. The result is a signed LONG, so a high word of 0x8000 or
// more makes it negative; MAKEWPARAM and MAKELPARAM pass it through DWORD so it widens without
// sign extension.
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Any value below 0x10000 counts as a numeric ID, not a string pointer. MAKEINTRESOURCEW(101)
// yields the pointer value 101, for which IS_INTRESOURCE is true.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;
typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL, *PPOINTL;
typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;
typedef SIZE SIZEL;
typedef SIZE* PSIZEL;
// The same four LONGs as RECTL below, but a distinct type, so one converts to the other only by
// copying fields or by a cast.
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct _RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECTL, *PRECTL;
typedef struct _POINTS {
    SHORT x;
    SHORT y;
} POINTS;

// Build-time checks that these widths match the record layouts asserted in the other headers.
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WCHAR) == 2);
static_assert(sizeof(HANDLE) == 8 && sizeof(LPARAM) == 8);
