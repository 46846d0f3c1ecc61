// The registry calls: open keys are handles of the kernel's table naming a key's path and the
// rights they were opened with; every call reads (and, when it changes something, writes) the
// sandbox's registry through the store.
#include <windows.h>
#include <winplat/strings.h>

#include <cstring>
#include <optional>
#include <set>

#include "kernel/handles.h"
#include "registry/store.h"

namespace winplat::registry {
namespace {

// Longest allowed name for one component of a key path. Join rejects a subkey that contains a
// longer one.
constexpr size_t kMaxNameLength = 255;

// The path and rights of an open key are fixed for the handle's life. The path keeps the case it
// was opened with, and lookups fold it.
class OpenKey : public kernel::KernelObject {
  public:
    OpenKey(std::u16string path, REGSAM rights) : path(std::move(path)), rights(rights) {}
    const std::u16string path;
    const REGSAM rights;
};

struct Place {
    std::u16string path;
    REGSAM rights = 0;
};

// The two predefined roots carry every right. Any other handle must be an OpenKey in the kernel
// table, so a handle to another kind of kernel object gives nothing here, and OnKey reports
// ERROR_INVALID_HANDLE.
std::optional<Place> PlaceOf(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return Place{u"HKEY_LOCAL_MACHINE", KEY_ALL_ACCESS};
    if (key == HKEY_CURRENT_USER) return Place{u"HKEY_CURRENT_USER", KEY_ALL_ACCESS};
    auto open = std::dynamic_pointer_cast<OpenKey>(kernel::LookupHandle(key));
    if (!open) return std::nullopt;
    return Place{open->path, open->rights};
}

// A root is a path with no backslash. Roots are not stored in Keys, so Exists treats them as
// always present.
bool IsRoot(std::u16string_view path) {
    return path.find(u'\\') == std::u16string_view::npos;
}

// Keys are indexed by folded path, so "hkey_current_user\SOFTWARE" finds the same key as
// "HKEY_CURRENT_USER\Software".
bool Exists(const Keys& keys, std::u16string_view path) {
    return IsRoot(path) || keys.count(Fold(path)) != 0;
}

// `base` with the names of `subKey` added; nothing when a name is too long.
std::optional<std::u16string> Join(std::u16string base, LPCWSTR subKey) {
    // A null subkey gives `base` itself. Empty names from doubled, leading or trailing backslashes
    // are dropped: "Software\\\\X\\" adds just "\\Software\\X".
    if (!subKey) return base;
    std::u16string name;
    auto add = [&] {
        if (name.size() > kMaxNameLength) return false;
        if (!name.empty()) base += u'\\' + name;
        name.clear();
        return true;
    };
    for (const WCHAR* c = subKey; *c; ++c) {
        if (*c != u'\\')
            name += *c;
        else if (!add())
            return std::nullopt;
    }
    if (!add()) return std::nullopt;
    return base;
}

// The names of the direct subkeys of `path`, in the order of their folded names.
std::vector<std::u16string> Subkeys(const Keys& keys, std::u16string_view path) {
    // The trailing backslash keeps "a\\b" from matching "a\\bc". Matching entries are contiguous
    // from lower_bound, and only those with no further backslash are direct children.
    const std::u16string prefix = Fold(path) + u'\\';
    std::vector<std::u16string> names;
    for (auto it = keys.lower_bound(prefix); it != keys.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        // The name is cut from the stored path, so it keeps its case. Fold changes characters one
        // for one, so the folded prefix length also fits the stored path.
        std::u16string_view rest = std::u16string_view(it->second.path).substr(prefix.size());
        if (rest.find(u'\\') == std::u16string_view::npos) names.emplace_back(rest);
    }
    return names;
}

Value* FindValue(Key& key, LPCWSTR name) {
    // A null name means the value with the empty name. The first value that matches ignoring ASCII
    // case wins.
    std::u16string_view wanted = name ? name : u"";
    for (auto& value : key.values)
        if (EqualIgnoringAsciiCase<char16_t>(value.name, wanted)) return &value;
    return nullptr;
}

// Gives a value's type and data the way RegQueryValueExW and RegEnumValueW do.
LONG GiveData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    // The type is written before any size check. Whenever `size` is given it receives the full
    // data length, so a call with null `data` just asks for the size. A buffer that is too small
    // gets ERROR_MORE_DATA and nothing copied.
    if (data && !size) return ERROR_INVALID_PARAMETER;
    if (type) *type = value.type;
    if (!size) return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(value.data.size());
    const DWORD room = *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed) std::memcpy(data, value.data.data(), needed);
    return ERROR_SUCCESS;
}

// Copies a name into a buffer of `*length` characters; on success `*length` is its length.
LONG GiveName(std::u16string_view name, LPWSTR buffer, LPDWORD length) {
    if (!buffer || !length) return ERROR_INVALID_PARAMETER;
    // The buffer must also hold the terminator: a 5-character name needs `*length` of at least 6.
    // Given 5, the call sets it to 6 and returns ERROR_MORE_DATA.
    if (*length <= name.size()) {
        *length = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Runs `action` on the key open as `hKey` (its path, and its record unless it is a root), when
// it has `rights` and still exists. `action` returns the result and tells whether it changed
// the registry.
using KeyAction = std::function<LONG(Keys&, const std::u16string& path, Key*, bool& changed)>;
LONG OnKey(HKEY hKey, REGSAM rights, const KeyAction& action) {
    auto place = PlaceOf(hKey);
    if (!place) return ERROR_INVALID_HANDLE;
    // Every requested right must be among the handle's rights, and a request of 0 always passes.
    if ((place->rights & rights) != rights) return ERROR_ACCESS_DENIED;
    LONG result = ERROR_SUCCESS;
    bool changed = false;
    // The action runs inside Update on the store's freshly read keys. A key removed since it was
    // opened gives ERROR_KEY_DELETED and nothing is written. A root gets a null Key.
    bool kept = Update([&](Keys& keys) {
        if (!Exists(keys, place->path)) {
            result = ERROR_KEY_DELETED;
            return false;
        }
        auto it = keys.find(Fold(place->path));
        result = action(keys, place->path, it == keys.end() ? nullptr : &it->second, changed);
        return changed;
    });
    // If the action changed something but Update could not open the store, the change was not
    // kept, so the call reports ERROR_ACCESS_DENIED. Reads in that case keep their own result, run
    // against an empty registry.
    return changed && !kept ? ERROR_ACCESS_DENIED : result;
}

LONG OpenOrCreate(HKEY hKey, LPCWSTR lpSubKey, REGSAM samDesired, PHKEY phkResult,
                  LPDWORD lpdwDisposition, bool create) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::u16string path;
    LONG result =
        OnKey(hKey, 0, [&](Keys& keys, const std::u16string& base, Key*, bool& changed) -> LONG {
            auto joined = Join(base, lpSubKey);
            if (!joined) return ERROR_INVALID_PARAMETER;
            path = *joined;
            if (Exists(keys, path)) {
                if (lpdwDisposition) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
                return ERROR_SUCCESS;
            }
            if (!create) return ERROR_FILE_NOT_FOUND;
            // Every missing key on the way is made, from the top down.
            for (size_t at = path.find(u'\\'); at != std::u16string::npos;
                 at = path.find(u'\\', at + 1)) {
                std::u16string upper = path.substr(0, path.find(u'\\', at + 1));
                if (!Exists(keys, upper)) keys[Fold(upper)] = Key{upper, {}};
            }
            changed = true;
            if (lpdwDisposition) *lpdwDisposition = REG_CREATED_NEW_KEY;
            return ERROR_SUCCESS;
        });
    // The handle is added only after Update has returned successfully. It carries samDesired as
    // its rights.
    if (result == ERROR_SUCCESS)
        *phkResult =
            static_cast<HKEY>(kernel::AddHandle(std::make_shared<OpenKey>(path, samDesired)));
    return result;
}

}  // namespace
}  // namespace winplat::registry

using namespace winplat::registry;

WINPLAT_API LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                                        DWORD dwOptions, REGSAM samDesired,
                                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                        PHKEY phkResult, LPDWORD lpdwDisposition) {
    // Reserved, lpClass, dwOptions and the security attributes are not used.
    return OpenOrCreate(hKey, lpSubKey, samDesired, phkResult, lpdwDisposition, true);
}

WINPLAT_API LONG WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions,
                                      REGSAM samDesired, PHKEY phkResult) {
    return OpenOrCreate(hKey, lpSubKey, samDesired, phkResult, nullptr, false);
}

WINPLAT_API LONG WINAPI RegCloseKey(HKEY hKey) {
    // The predefined roots are not table handles, so closing one does nothing and succeeds. Any
    // other handle must be an open key.
    if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    auto open = std::dynamic_pointer_cast<OpenKey>(winplat::kernel::LookupHandle(hKey));
    if (!open) return ERROR_INVALID_HANDLE;
    winplat::kernel::RemoveHandle(hKey);
    return ERROR_SUCCESS;
}

WINPLAT_API LONG WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    return OnKey(hKey, 0, [&](Keys& keys, const std::u16string& base, Key*, bool& changed) -> LONG {
        auto path = Join(base, lpSubKey);
        if (!path) return ERROR_INVALID_PARAMETER;
        // Roots and keys that still have subkeys are refused. An empty lpSubKey joins to the open
        // key's own path, so that key itself is deleted when it has no subkeys.
        if (IsRoot(*path) || !Subkeys(keys, *path).empty()) return ERROR_ACCESS_DENIED;
        if (keys.erase(Fold(*path)) == 0) return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

WINPLAT_API LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                                       const BYTE* lpData, DWORD cbData) {
    if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
    // The name is scanned only up to 16384 characters, and a name that reaches that bound is
    // refused.
    if (lpValueName && winplat::BoundedLength(lpValueName, 16384) >= 16384)
        return ERROR_INVALID_PARAMETER;
    return OnKey(
        hKey, KEY_SET_VALUE, [&](Keys&, const std::u16string&, Key* key, bool& changed) -> LONG {
            if (!key) return ERROR_ACCESS_DENIED;  // a root holds no values here
            Value* value = FindValue(*key, lpValueName);
            // A new value is appended, so RegEnumValueW indexes follow creation order. An existing
            // value keeps its place and its name's case, and only its type and data are replaced.
            if (!value)
                value = &key->values.emplace_back(Value{lpValueName ? lpValueName : u"", 0, {}});
            value->type = dwType;
            value->data.assign(lpData, lpData + cbData);
            changed = true;
            return ERROR_SUCCESS;
        });
}

WINPLAT_API LONG WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved,
                                         LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    return OnKey(hKey, KEY_QUERY_VALUE, [&](Keys&, const std::u16string&, Key* key, bool&) -> LONG {
        // Roots hold no values, so a query on a root finds nothing.
        Value* value = key ? FindValue(*key, lpValueName) : nullptr;
        if (!value) return ERROR_FILE_NOT_FOUND;
        return GiveData(*value, lpType, lpData, lpcbData);
    });
}

WINPLAT_API LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    return OnKey(hKey, KEY_SET_VALUE,
                 [&](Keys&, const std::u16string&, Key* key, bool& changed) -> LONG {
                     Value* value = key ? FindValue(*key, lpValueName) : nullptr;
                     if (!value) return ERROR_FILE_NOT_FOUND;
                     // The pointer's distance from the start of the vector turns it back into an
                     // iterator. Every later value's enumeration index drops by one.
                     key->values.erase(key->values.begin() + (value - key->values.data()));
                     changed = true;
                     return ERROR_SUCCESS;
                 });
}

WINPLAT_API LONG WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName,
                                      LPDWORD lpcchValueName, LPDWORD lpReserved, LPDWORD lpType,
                                      LPBYTE lpData, LPDWORD lpcbData) {
    return OnKey(hKey, KEY_QUERY_VALUE, [&](Keys&, const std::u16string&, Key* key, bool&) -> LONG {
        if (!key || dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
        const Value& value = key->values[dwIndex];
        if (LONG r = GiveName(value.name, lpValueName, lpcchValueName); r != ERROR_SUCCESS)
            return r;
        return GiveData(value, lpType, lpData, lpcbData);
    });
}

WINPLAT_API LONG WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                                      LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                                      PFILETIME lpftLastWriteTime) {
    return OnKey(hKey, KEY_ENUMERATE_SUB_KEYS,
                 [&](Keys& keys, const std::u16string& path, Key*, bool&) -> LONG {
                     // The list is rebuilt on every call from the sorted folded paths. Indexes
                     // therefore follow folded order, not creation order, and shift when keys are
                     // added or removed between calls.
                     auto names = Subkeys(keys, path);
                     if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
                     // The class is written as an empty string only when the caller's buffer has
                     // room for one character.
                     if (lpClass && lpcchClass && *lpcchClass) *lpClass = 0;
                     if (lpcchClass) *lpcchClass = 0;
                     if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{};
                     return GiveName(names[dwIndex], lpName, lpcchName);
                 });
}
