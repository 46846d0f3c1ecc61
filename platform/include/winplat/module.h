// What a module of this package declares so that the platform's loader can bind it.
#pragma once

#include <windef.h>
#include <winver.h>

#include <array>
#include <cstddef>

// One exported ordinal: GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) finds `name`.
struct WINPLAT_ORDINAL {
    WORD ordinal;
    const char* name;
};

// A module that exports by ordinal defines this table once, next to its exports, ending with
// a {0, nullptr} row:
//   WINPLAT_ORDINAL_TABLE = {{1, "plugin_filter_open"}, ..., {0, nullptr}};
#define WINPLAT_ORDINAL_TABLE WINPLAT_EXPORT const WINPLAT_ORDINAL winplat_ordinals[]

// The entry point the loader calls at attach and detach, when a module exports it.
typedef BOOL(WINAPI* WINPLAT_DLLMAIN)(HINSTANCE, DWORD, LPVOID);

// One resource of a module (a dialog template, a bitmap, version information, any data).
// `type` and `name` are numbers made with MAKEINTRESOURCEW, or strings (matched without
// regard to case).
struct WINPLAT_RESOURCE {
    const WCHAR* type;
    const WCHAR* name;
    const void* data;
    DWORD size;
};

// A module with resources defines this table once, ending with a {nullptr, nullptr, nullptr, 0}
// row; FindResourceW, LoadResource, LockResource and SizeofResource read it:
//   WINPLAT_RESOURCE_TABLE = {{RT_DIALOG, MAKEINTRESOURCEW(101), &paperPage, sizeof paperPage},
//                             ..., {nullptr, nullptr, nullptr, 0}};
#define WINPLAT_RESOURCE_TABLE WINPLAT_EXPORT const WINPLAT_RESOURCE winplat_resources[]

// One string of a module's string table, for LoadStringW.
struct WINPLAT_STRING {
    UINT id;
    const WCHAR* text;
};

// A module with strings defines this table once, ending with a {0, nullptr} row:
//   WINPLAT_STRING_TABLE = {{1, u"SETUP Wizard"}, ..., {0, nullptr}};
#define WINPLAT_STRING_TABLE WINPLAT_EXPORT const WINPLAT_STRING winplat_strings[]

// A dialog template as C++ data: a module's RT_DIALOG resource whose data is one
// WINPLAT_DIALOG (its size sizeof(WINPLAT_DIALOG)). Places and sizes are in dialog units.
// A control's class is a name ("Button", "Edit", "Static", "msctls_trackbar32", ...), its
// text a string or, for a picture, MAKEINTRESOURCEW(bitmap id).
struct WINPLAT_DIALOG_ITEM {
    const WCHAR* className;
    const WCHAR* text;
    WORD id;
    DWORD style;
    DWORD exStyle;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
};

// With DS_SETFONT in its style and a face, a template carries the font of the dialog and its
// controls as a Windows template does: its size in points, weight, italic flag and face name.
// The dialog's units are then that font's; without it, the system font's.
struct WINPLAT_DIALOG_FONT {
    WORD pointSize;
    WORD weight;
    BYTE italic;
    const WCHAR* face;
};

struct WINPLAT_DIALOG {
    DWORD style;
    DWORD exStyle;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    const WCHAR* caption;
    const WINPLAT_DIALOG_ITEM* items;
    UINT itemCount;
    WINPLAT_DIALOG_FONT font;
};

// An icon group, an RT_GROUP_ICON resource: the directory of the sizes of one icon, laid out as
// Windows keeps it (a NEWHEADER, then a RESDIR a size, on 2-byte boundaries). Each size is the
// module's RT_ICON resource numbered IconCursorId; LoadIcon takes the size nearest the one asked
// for. A width or height of 0 stands for 256.
#pragma pack(push, 2)
struct ICONRESDIR {
    BYTE Width;
    BYTE Height;
    BYTE ColorCount;
    BYTE reserved;
};
struct RESDIR {
    ICONRESDIR Icon;
    WORD Planes;
    WORD BitCount;
    DWORD BytesInRes;
    WORD IconCursorId;
};
struct NEWHEADER {
    WORD Reserved;
    WORD ResType;  // 1 for icons
    WORD ResCount;
};
#pragma pack(pop)
static_assert(sizeof(RESDIR) == 14 && offsetof(RESDIR, IconCursorId) == 12);
static_assert(sizeof(NEWHEADER) == 6);

// A module's or program's version: its VS_FIXEDFILEINFO, kept in the file's section
// "winplat_version", where GetFileVersionInfoW finds it by reading the file (the module is not
// loaded). A file declares it once, with its file and product versions as four parts each:
//   WINPLAT_MODULE_VERSION = WinplatVersion(VFT_DLL, {1, 2, 0, 5}, {1, 2, 0, 0});
struct WINPLAT_VERSION_PARTS {
    WORD major, minor, build, revision;
};
constexpr VS_FIXEDFILEINFO WinplatVersion(DWORD fileType, WINPLAT_VERSION_PARTS file,
                                          WINPLAT_VERSION_PARTS product) {
    return {VS_FFI_SIGNATURE,
            VS_FFI_STRUCVERSION,
            (DWORD(file.major) << 16) | file.minor,
            (DWORD(file.build) << 16) | file.revision,
            (DWORD(product.major) << 16) | product.minor,
            (DWORD(product.build) << 16) | product.revision,
            0x3F,
            0,
            VOS_NT_WINDOWS32,
            fileType,
            0,
            0,
            0};
}
#define WINPLAT_MODULE_VERSION                                   \
    extern "C" __attribute__((section("winplat_version"), used)) \
    const VS_FIXEDFILEINFO winplat_fixed_version

// A file's version texts, kept beside its fixed record in the file's section
// "winplat_version_strings": the language and code page of the texts as eight hex digits
// ("041104B0": language 0x0411, code page 0x04B0), then pairs of a key and its value, each text
// ending in a NUL, the list in a second NUL. A file declares them once:
//   WINPLAT_MODULE_VERSION_STRINGS = WinplatVersionStrings(
//       u"041104B0", u"FileDescription", u"Install Launcher", u"FileVersion", u"1.02");
// VerQueryValueW finds a value as "\\StringFileInfo\\041104B0\\FileDescription", and the language
// and code page as "\\VarFileInfo\\Translation".
template <size_t... Lengths>
constexpr auto WinplatVersionStrings(const WCHAR (&... texts)[Lengths]) {
    static_assert(sizeof...(Lengths) % 2 == 1, "a language, then pairs of a key and a value");
    std::array<WCHAR, (Lengths + ... + 1)> list{};
    size_t at = 0;
    auto append = [&](const auto& text) {
        for (WCHAR c : text) list[at++] = c;
    };
    (append(texts), ...);
    return list;
}
#define WINPLAT_MODULE_VERSION_STRINGS                                   \
    extern "C" __attribute__((section("winplat_version_strings"), used)) \
    const auto winplat_version_texts
