// Pictures from module resources. A bitmap is an RT_BITMAP resource whose data is a packed DIB
// (the header, the colour table of an 8-bit one, the rows), as a Windows .res holds it without
// the file header; LoadBitmap and LoadImage make it a memory bitmap of the GDI stand-in, which
// the program deletes with DeleteObject. An icon is an RT_GROUP_ICON resource whose sizes are
// RT_ICON resources, or an RT_ICON resource of its own name; an RT_ICON holds a packed DIB of
// its picture (no masks). LoadIcon's icons, and LoadImage's with LR_SHARED, are shared by every
// caller and outlive DestroyIcon, the others are destroyed by it. The system's icons (IDI_
// names, loaded with a null instance) are plain squares of a colour each. Pictures are not read
// from files: no caller here loads one that way. Cursors are the system's only (IDC_ names): one
// shared handle each, which a window class keeps; nothing here draws a cursor.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/strings.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"

namespace winplat::user {
namespace {

struct Icon {
    HBITMAP picture;
    bool shared;
};

std::mutex iconsMutex;
std::map<HICON, Icon> icons;
std::map<std::pair<HINSTANCE, std::u16string>, HICON> sharedIcons;
ULONG_PTR lastIcon = 0x20000;

// A resource name as a key: "#158" for a number, the text otherwise.
std::u16string NameKey(LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return name;
    return u"#" + FromUtf8(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
}

// The packed DIB a resource holds: its header, and where its rows start. Null (last error
// ERROR_INVALID_DATA) when the data is too short for its header, colour table and rows.
struct Dib {
    const BITMAPINFO* info;
    const BYTE* bits;
};
std::optional<Dib> ReadDib(const void* data, DWORD size) {
    auto* info = static_cast<const BITMAPINFO*>(data);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    bool fits = size >= sizeof h && h.biSize >= sizeof h && h.biSize <= size && h.biWidth > 0 &&
                h.biHeight != 0 && h.biHeight != LONG{-0x7FFFFFFF - 1} && h.biBitCount != 0 &&
                h.biBitCount <= 32;
    if (fits) {
        uint64_t colours = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount) : 0;
        uint64_t stride = (uint64_t{static_cast<ULONG>(h.biWidth)} * h.biBitCount + 31) / 32 * 4;
        uint64_t start = h.biSize + colours * sizeof(RGBQUAD);
        uint64_t end = start + stride * static_cast<uint64_t>(std::abs(h.biHeight));
        if (end <= size) return Dib{info, static_cast<const BYTE*>(data) + start};
    }
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
}

std::optional<Dib> FindDib(HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(instance, name, type);
    if (!found) return std::nullopt;  // the last error tells which part is missing
    return ReadDib(LockResource(LoadResource(instance, found)), SizeofResource(instance, found));
}

// A memory bitmap of the DIB, stretched to cx by cy (0: the DIB's own size).
HBITMAP Picture(const Dib& dib, int cx, int cy) {
    int width = dib.info->bmiHeader.biWidth;
    int height = std::abs(dib.info->bmiHeader.biHeight);
    cx = cx > 0 ? cx : width;
    cy = cy > 0 ? cy : height;
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, cx, cy);
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    int drawn = StretchDIBits(dc, 0, 0, cx, cy, 0, 0, width, height, dib.bits, dib.info,
                              DIB_RGB_COLORS, SRCCOPY);
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (drawn <= 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// The colour of the system's icon of that number (an IDI_ name), when the system has one.
std::optional<COLORREF> SystemIconColour(LPCWSTR name) {
    struct System {
        ULONG_PTR id;
        COLORREF colour;
    } constexpr kSystem[] = {
        {32512, RGB(255, 255, 255)}, {32513, RGB(220, 0, 0)},   {32514, RGB(0, 90, 220)},
        {32515, RGB(250, 200, 0)},   {32516, RGB(0, 120, 215)}, {32517, RGB(0, 160, 60)},
        {32518, RGB(200, 160, 0)},
    };
    if (!IS_INTRESOURCE(name)) return std::nullopt;
    for (const auto& s : kSystem)
        if (reinterpret_cast<ULONG_PTR>(name) == s.id) return s.colour;
    return std::nullopt;
}

// A system icon's picture: a square of its colour.
HBITMAP SystemPicture(COLORREF colour) {
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + kIconSize * kIconSize * 3);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    *h = {sizeof *h, kIconSize, kIconSize, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    for (size_t p = sizeof *h; p < dib.size(); p += 3) {
        dib[p] = GetBValue(colour);
        dib[p + 1] = GetGValue(colour);
        dib[p + 2] = GetRValue(colour);
    }
    return Picture(*ReadDib(dib.data(), static_cast<DWORD>(dib.size())), 0, 0);
}

// The picture of an icon of the size cx by cy: from the icon's group the size nearest it (the
// first of equals), or the icon resource of that name when there is no group.
std::optional<Dib> FindIconDib(HINSTANCE instance, LPCWSTR name, int cx, int cy) {
    HRSRC group = FindResourceW(instance, name, RT_GROUP_ICON);
    if (!group) return FindDib(instance, name, RT_ICON);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, group)));
    const DWORD size = SizeofResource(instance, group);
    NEWHEADER header{};
    if (size >= sizeof header) std::memcpy(&header, data, sizeof header);
    if (header.ResType != 1 || header.ResCount == 0 ||
        (size - sizeof header) / sizeof(RESDIR) < header.ResCount) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    cx = cx > 0 ? cx : kIconSize;
    cy = cy > 0 ? cy : kIconSize;
    WORD id = 0;
    int nearest = 0;
    for (WORD i = 0; i < header.ResCount; ++i) {
        RESDIR entry;
        std::memcpy(&entry, data + sizeof header + i * sizeof entry, sizeof entry);
        const int width = entry.Icon.Width ? entry.Icon.Width : 256;
        const int height = entry.Icon.Height ? entry.Icon.Height : 256;
        const int distance = std::abs(width - cx) + std::abs(height - cy);
        if (i == 0 || distance < nearest) {
            id = entry.IconCursorId;
            nearest = distance;
        }
    }
    return FindDib(instance, MAKEINTRESOURCEW(id), RT_ICON);
}

HICON AddIcon(HBITMAP picture, bool shared) {
    std::lock_guard lock(iconsMutex);
    auto icon = reinterpret_cast<HICON>(++lastIcon);
    icons[icon] = Icon{picture, shared};
    return icon;
}

HANDLE LoadIcon(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    // The program's module handle is null here, as is the system's: a null instance names a
    // system icon by its IDI_ number, and any other icon of the program.
    const std::optional<COLORREF> systemColour = instance ? std::nullopt : SystemIconColour(name);
    const bool system = systemColour.has_value();
    bool shared = system || (flags & LR_SHARED);
    std::pair<HINSTANCE, std::u16string> key{instance, NameKey(name)};
    if (shared) {
        std::lock_guard lock(iconsMutex);
        if (auto found = sharedIcons.find(key); found != sharedIcons.end()) return found->second;
    }
    if (flags & LR_DEFAULTSIZE) {
        cx = cx > 0 ? cx : kIconSize;
        cy = cy > 0 ? cy : kIconSize;
    }
    HBITMAP picture = nullptr;
    if (system) {
        picture = SystemPicture(*systemColour);
    } else if (auto dib = FindIconDib(instance, name, cx, cy)) {
        picture = Picture(*dib, cx, cy);
    }
    if (!picture) return nullptr;
    HICON icon = AddIcon(picture, shared);
    if (!shared) return icon;
    {
        std::lock_guard lock(iconsMutex);
        auto [at, added] = sharedIcons.emplace(key, icon);
        if (added) return icon;
        icons.erase(icon);  // another thread loaded it first
        icon = at->second;
    }
    DeleteObject(picture);
    return icon;
}

HANDLE LoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    if (!name || (type != IMAGE_BITMAP && type != IMAGE_ICON)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags & LR_LOADFROMFILE) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (type == IMAGE_ICON) return LoadIcon(instance, name, cx, cy, flags);
    auto dib = FindDib(instance, name, RT_BITMAP);
    return dib ? Picture(*dib, cx, cy) : nullptr;
}

HCURSOR SystemCursor(LPCWSTR name) {
    constexpr ULONG_PTR kFirst = 32512, kLast = 32651;  // IDC_ARROW .. IDC_HELP
    const auto id = reinterpret_cast<ULONG_PTR>(name);
    if (!IS_INTRESOURCE(name) || id < kFirst || id > kLast) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    static std::mutex cursorsMutex;
    static std::map<ULONG_PTR, HCURSOR> cursors;
    std::lock_guard lock(cursorsMutex);
    HCURSOR& cursor = cursors[id];
    if (!cursor) cursor = AddIcon(nullptr, true);
    return cursor;
}

// An 8-bit resource name, widened; a number stays a number.
std::optional<std::u16string> WideName(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return std::nullopt;
    return FromUtf8(name);
}

}  // namespace

}  // namespace winplat::user

using winplat::user::LoadImage;
using winplat::user::WideName;

WINPLAT_API HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy,
                                     UINT fuLoad) {
    return LoadImage(hInst, name, type, cx, cy, fuLoad);
}

WINPLAT_API HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy,
                                     UINT fuLoad) {
    auto wide = WideName(name);
    return LoadImage(hInst, wide ? wide->c_str() : reinterpret_cast<LPCWSTR>(name), type, cx, cy,
                     fuLoad);
}

WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
    return static_cast<HBITMAP>(LoadImageW(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

WINPLAT_API HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
    return static_cast<HICON>(
        LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

WINPLAT_API HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    return static_cast<HICON>(
        LoadImageA(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

WINPLAT_API HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
    if (hInstance) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return winplat::user::SystemCursor(lpCursorName);
}

WINPLAT_API HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    return LoadCursorW(hInstance, reinterpret_cast<LPCWSTR>(lpCursorName));
}

WINPLAT_API BOOL WINAPI DestroyIcon(HICON hIcon) {
    using namespace winplat::user;
    HBITMAP picture;
    {
        std::lock_guard lock(iconsMutex);
        auto found = icons.find(hIcon);
        if (found == icons.end()) {
            SetLastError(ERROR_INVALID_ICON_HANDLE);
            return FALSE;
        }
        if (found->second.shared) return TRUE;  // shared icons live on
        picture = found->second.picture;
        icons.erase(found);
    }
    DeleteObject(picture);
    return TRUE;
}

WINPLAT_API BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    using namespace winplat::user;
    HBITMAP picture = nullptr;
    {
        std::lock_guard lock(iconsMutex);
        if (auto found = icons.find(hIcon); found != icons.end()) picture = found->second.picture;
    }
    BITMAP size{};
    if (!picture || GetObjectW(picture, sizeof size, &size) != sizeof size) {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    HDC memory = CreateCompatibleDC(hDC);
    if (!memory) return FALSE;
    // A new memory DC holds no bitmap, so a selection that worked may give back null: the error
    // tells a refused one (the picture is selected into another DC).
    SetLastError(ERROR_SUCCESS);
    SelectObject(memory, picture);
    BOOL drawn = GetLastError() == ERROR_SUCCESS &&
                 BitBlt(hDC, X, Y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);  // which gives the picture back
    return drawn;
}
