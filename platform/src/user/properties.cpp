// Window properties: handles stored under names. A name is a global atom in Windows, so it is
// at most 255 characters long; a number made with MAKEINTATOM names one too.
#include <windows.h>
#include <winplat/strings.h>

#include <optional>
#include <string>

#include "window_table.h"

namespace {

// A string name longer than this many characters is refused.
constexpr size_t kLongestAtom = 255;

// Turns a property name into the map's key, or nullopt for a null, empty or too long name. A
// MAKEINTATOM number becomes "#" and its decimal digits, so 42 gives "#42". Strings are lowercased
// in ASCII, so "MyProp" and "MYPROP" find the same entry.
std::optional<std::u16string> Key(LPCWSTR name) {
    if (!name) return std::nullopt;
    if (IS_INTRESOURCE(name))
        return u"#" + winplat::FromUtf8(std::to_string(reinterpret_cast<ULONG_PTR>(name)));
    std::u16string key(name);
    if (key.empty() || key.size() > kLongestAtom) return std::nullopt;
    for (auto& c : key) c = winplat::LowerAscii(c);
    return key;
}

// An integer atom is passed through as it is; a string is converted from UTF-8 and then keyed like
// a wide name.
std::optional<std::u16string> Key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return Key(reinterpret_cast<LPCWSTR>(name));
    return Key(winplat::FromUtf8(name).c_str());
}

// An unknown window fails without setting the error, and a bad name fails with
// ERROR_INVALID_PARAMETER. Setting a name that is already stored replaces its handle.
template <class C>
BOOL Set(HWND hWnd, const C* name, HANDLE data) {
    auto key = Key(name);
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    if (!w) return FALSE;
    if (!key) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    w->properties[*key] = data;
    return TRUE;
}

// Null stands for no window, a bad name or no such property, so a stored null handle looks the
// same as a missing one. With `remove`, the entry is erased after its handle is read.
template <class C>
HANDLE Get(HWND hWnd, const C* name, bool remove) {
    auto key = Key(name);
    auto lock = winplat::user::LockWindows();
    winplat::user::Window* w = winplat::user::FindWindowLocked(hWnd);
    if (!w || !key) return nullptr;
    auto found = w->properties.find(*key);
    if (found == w->properties.end()) return nullptr;
    HANDLE data = found->second;
    if (remove) w->properties.erase(found);
    return data;
}

}  // namespace

WINPLAT_API BOOL WINAPI SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
    return Set(hWnd, lpString, hData);
}

WINPLAT_API BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData) {
    return Set(hWnd, lpString, hData);
}

WINPLAT_API HANDLE WINAPI GetPropW(HWND hWnd, LPCWSTR lpString) {
    return Get(hWnd, lpString, false);
}

WINPLAT_API HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString) {
    return Get(hWnd, lpString, false);
}

// Gives back the handle it removed and leaves that handle's deletion to the caller.
WINPLAT_API HANDLE WINAPI RemovePropW(HWND hWnd, LPCWSTR lpString) {
    return Get(hWnd, lpString, true);
}
