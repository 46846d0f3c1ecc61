// Module resources: the tables a module declares with WINPLAT_RESOURCE_TABLE and
// WINPLAT_STRING_TABLE (winplat/module.h), or that a test registered under an instance
// (winplat/control/resources.h). A resource's handle is its row in the table, and its loaded
// form is its data, which lives as long as the module.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/strings.h>

#include <map>
#include <mutex>
#include <optional>

#include "module_symbols.h"
#include "state.h"

namespace {

// The two tables registered under one instance. Either one may be null.
struct Tables {
    const WINPLAT_RESOURCE* resources;
    const WINPLAT_STRING* strings;
};

std::mutex registeredMutex;
// Tables registered here take precedence over the tables a module exports as symbols.
std::map<HINSTANCE, Tables> registered;

// Returns a copy, so the lock is not held while the caller walks the tables.
std::optional<Tables> Registered(HMODULE module) {
    std::lock_guard lock(registeredMutex);
    auto found = registered.find(module);
    if (found == registered.end()) return std::nullopt;
    return found->second;
}

// Falls back to the module's exported symbol when nothing is registered. The result may be null.
const WINPLAT_RESOURCE* Resources(HMODULE module) {
    if (auto tables = Registered(module)) return tables->resources;
    return static_cast<const WINPLAT_RESOURCE*>(
        winplat::kernel::ModuleSymbol(module, "winplat_resources"));
}

const WINPLAT_STRING* Strings(HMODULE module) {
    if (auto tables = Registered(module)) return tables->strings;
    return static_cast<const WINPLAT_STRING*>(
        winplat::kernel::ModuleSymbol(module, "winplat_strings"));
}

// A name "#158" stands for the number 158, as in Windows.
const WCHAR* NumberOf(const WCHAR* id) {
    // Integer ids, names that do not start with '#', and "#" alone are returned unchanged.
    if (IS_INTRESOURCE(id) || id[0] != u'#' || !id[1]) return id;
    ULONG_PTR number = 0;
    for (const WCHAR* c = id + 1; *c; ++c) {
        // Checking the bound before multiplying stops a long run of digits from overflowing. For
        // example, "#158" becomes 158, while "#70000" and "#1a" stay names.
        if (*c < u'0' || *c > u'9' || number > 0xFFFF) return id;
        number = number * 10 + static_cast<ULONG_PTR>(*c - u'0');
    }
    return number <= 0xFFFF ? MAKEINTRESOURCEW(number) : id;
}

bool SameId(const WCHAR* a, const WCHAR* b) {
    a = NumberOf(a);
    b = NumberOf(b);
    // When either id is an integer, both must be the same integer, so a name never equals a
    // number.
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) return a == b;
    // Names are compared ignoring case for ASCII letters only.
    return winplat::EqualIgnoringAsciiCase<WCHAR>(a, b);
}

// The row `hResInfo` names in the module's table, or nullptr.
const WINPLAT_RESOURCE* Row(HMODULE module, HRSRC hResInfo) {
    // A handle is accepted only if it is the address of a row in this module's table. The table
    // ends at the first row whose type is null.
    for (auto* row = Resources(module); row && row->type; ++row)
        if (reinterpret_cast<HRSRC>(const_cast<WINPLAT_RESOURCE*>(row)) == hResInfo) return row;
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
}

}  // namespace

WINPLAT_API HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    if (!lpName || !lpType) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const WINPLAT_RESOURCE* rows = Resources(hModule);
    if (!rows) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    bool typeSeen = false;
    for (auto* row = rows; row->type; ++row) {
        if (!SameId(row->type, lpType)) continue;
        typeSeen = true;
        if (SameId(row->name, lpName))
            return reinterpret_cast<HRSRC>(const_cast<WINPLAT_RESOURCE*>(row));
    }
    // The error tells the caller whether any row had the requested type.
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

WINPLAT_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
    const WINPLAT_RESOURCE* row = Row(hModule, hResInfo);
    // The loaded form is the row's data pointer itself, which LockResource hands back unchanged.
    return row ? const_cast<void*>(row->data) : nullptr;
}

WINPLAT_API LPVOID WINAPI LockResource(HGLOBAL hResData) {
    return hResData;
}

WINPLAT_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
    const WINPLAT_RESOURCE* row = Row(hModule, hResInfo);
    return row ? row->size : 0;
}

WINPLAT_API int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer,
                                   int cchBufferMax) {
    if (!lpBuffer || cchBufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WINPLAT_STRING* strings = Strings(hInstance);
    const WCHAR* text = nullptr;
    // The first row with the id wins. The table ends at a row whose text is null.
    for (auto* row = strings; row && row->text && !text; ++row)
        if (row->id == uID) text = row->text;
    if (!text) {
        // With a zero-length buffer, nothing is written.
        if (cchBufferMax > 0) lpBuffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    int length = lstrlenW(text);
    if (cchBufferMax == 0) {
        *reinterpret_cast<const WCHAR**>(lpBuffer) = text;
        return length;
    }
    lstrcpynW(lpBuffer, text, cchBufferMax);
    // lstrcpynW keeps at most cchBufferMax-1 characters plus the terminator. For example, a
    // 10-character text in a 4-character buffer returns 3.
    return lstrlenW(lpBuffer);
}

WINPLAT_API int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer,
                                   int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) {  // the 8-bit form has no read-only pointer answer
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WCHAR* text = nullptr;
    // Uses LoadStringW's pointer form, with size 0, so no wide buffer is needed. An empty string
    // also ends up here.
    if (LoadStringW(hInstance, uID, reinterpret_cast<LPWSTR>(&text), 0) == 0) {
        lpBuffer[0] = 0;
        return 0;
    }
    std::string narrow = winplat::ToUtf8(text);
    // cchBufferMax counts bytes of the UTF-8 text.
    lstrcpynA(lpBuffer, narrow.c_str(), cchBufferMax);
    return lstrlenA(lpBuffer);
}

namespace winplat::kernel {

void RegisterResources(HINSTANCE instance, const WINPLAT_RESOURCE* resources,
                       const WINPLAT_STRING* strings) {
    std::lock_guard lock(registeredMutex);
    // Passing both tables as null removes the registration, so the module's exported symbols are
    // used again.
    if (!resources && !strings)
        registered.erase(instance);
    else
        registered[instance] = Tables{resources, strings};
}

}  // namespace winplat::kernel
