// The module loader: LoadLibrary over dlopen with RTLD_LOCAL, reference counted, so that a
// module whose count drops to 0 is really unloaded and its state starts afresh next time.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <string>

#include "module_symbols.h"

namespace {

// One entry for each distinct resolved host file; its HMODULE is the address of this list node.
struct Module {
    void* dl = nullptr;
    std::string hostPath;        // resolved host path, the module's identity
    std::u16string windowsPath;  // the path it was first loaded by
    // LoadLibrary calls on this file minus FreeLibrary calls; the module is unloaded when this
    // count reaches 0.
    int references = 0;
};

std::recursive_mutex loaderMutex;  // DllMain may load further modules
// A std::list never moves its elements, so node addresses stay valid as HMODULEs while other
// modules come and go.
std::list<Module> modules;

// Scans the list linearly; a handle that is already freed, or was never given out, yields null.
Module* Find(HMODULE h) {
    for (auto& m : modules)
        if (reinterpret_cast<HMODULE>(&m) == h) return &m;
    return nullptr;
}

// Any backslash, slash or colon makes a name a path rather than a bare file name.
bool HasSeparator(std::u16string_view path) {
    return path.find_first_of(u"\\/:") != std::u16string_view::npos;
}

// A bare file name is looked for in the program's folder, then the system folder.
std::optional<std::string> Locate(std::u16string_view name) {
    // A name containing a separator is mapped directly, with no search.
    if (HasSeparator(name)) return winplat::MapPath(name);
    WCHAR exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::u16string exePath(exe, n);
    // Keeps the trailing backslash; if the program path has none, npos + 1 wraps to 0 and the
    // folder is empty.
    std::u16string folder = exePath.substr(0, exePath.find_last_of(u'\\') + 1);
    for (const std::u16string& dir : {folder, std::u16string(u"C:\\Windows\\System32\\")}) {
        auto host = winplat::MapPath(dir + std::u16string(name));
        // The first candidate whose host file exists wins; the system folder is tried only if the
        // program folder lacks the file.
        if (host && access(host->c_str(), F_OK) == 0) return host;
    }
    return std::nullopt;
}

// A symbol of the module's own file: dlsym also searches the libraries a module links, whose
// entry points and tables are not the module's.
void* OwnSymbol(const Module& m, const char* name) {
    void* symbol = dlsym(m.dl, name);
    Dl_info info;
    // A symbol is accepted only when dladdr reports that it lies in exactly this module's resolved
    // host file.
    if (!symbol || !dladdr(symbol, &info) || !info.dli_fname || m.hostPath != info.dli_fname)
        return nullptr;
    return symbol;
}

WINPLAT_DLLMAIN EntryPoint(const Module& m) {
    return reinterpret_cast<WINPLAT_DLLMAIN>(OwnSymbol(m, "DllMain"));
}

}  // namespace

namespace winplat::kernel {

void* ModuleSymbol(HMODULE module, const char* name) {
    std::lock_guard lock(loaderMutex);
    if (!module) {
        // A null module searches the main program and its global libraries; that handle is opened
        // once and then kept.
        static void* program = dlopen(nullptr, RTLD_NOW);
        return dlsym(program, name);
    }
    Module* m = Find(module);
    return m ? OwnSymbol(*m, name) : nullptr;
}

}  // namespace winplat::kernel

WINPLAT_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::u16string name(lpLibFileName);
    auto host = Locate(name);
    char resolved[PATH_MAX];
    // realpath resolves links and relative parts, so different names for one file share a single
    // Module entry.
    if (!host || !realpath(host->c_str(), resolved)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    std::lock_guard lock(loaderMutex);
    // A module that is already loaded gets its count raised, and its DllMain is not run a second
    // time.
    for (auto& m : modules) {
        if (m.hostPath == resolved) {
            ++m.references;
            return reinterpret_cast<HMODULE>(&m);
        }
    }
    void* dl = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    Module& m = modules.emplace_back();
    m.dl = dl;
    m.hostPath = resolved;
    // Remembers the name as given when it is a path; a bare name is remembered as the found host
    // path converted back to Windows form.
    m.windowsPath = HasSeparator(name) ? name : winplat::ToWindowsPath(resolved);
    m.references = 1;
    HMODULE h = reinterpret_cast<HMODULE>(&m);
    // DllMain runs under the lock, which is recursive so it can load further modules; if it fails,
    // it is sent DETACH, the module is closed and its entry removed, and no handle is returned.
    if (auto entry = EntryPoint(m); entry && !entry(h, DLL_PROCESS_ATTACH, nullptr)) {
        entry(h, DLL_PROCESS_DETACH, nullptr);
        dlclose(dl);
        modules.remove_if([&](const Module& x) { return &x == &m; });
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return h;
}

WINPLAT_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
    if (!lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Converts the UTF-8 name and delegates, so both forms share the search and the reference
    // count.
    std::u16string name = winplat::FromUtf8(lpLibFileName);
    return LoadLibraryW(name.c_str());
}

WINPLAT_API BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
    std::lock_guard lock(loaderMutex);
    Module* m = Find(hLibModule);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Only the last release sends DETACH and closes the module.
    if (--m->references > 0) return TRUE;
    if (auto entry = EntryPoint(*m)) entry(hLibModule, DLL_PROCESS_DETACH, nullptr);
    dlclose(m->dl);
    modules.remove_if([&](const Module& x) { return &x == m; });
    return TRUE;
}

WINPLAT_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    std::lock_guard lock(loaderMutex);
    Module* m = Find(hModule);
    if (!m || !lpProcName) {
        SetLastError(m ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const char* name = lpProcName;
    // A value small enough to be an ordinal carries the ordinal in its low word; it is looked up
    // in the module's own "winplat_ordinals" table, which ends at a null name. The last matching
    // entry wins.
    if (IS_INTRESOURCE(lpProcName)) {
        WORD ordinal = LOWORD(lpProcName);
        name = nullptr;
        auto table = static_cast<const WINPLAT_ORDINAL*>(OwnSymbol(*m, "winplat_ordinals"));
        for (; table && table->name; ++table)
            if (table->ordinal == ordinal) name = table->name;
        if (!name) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
    }
    void* symbol = OwnSymbol(*m, name);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

WINPLAT_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    std::u16string path;
    if (!hModule) {
        char exe[PATH_MAX];
        // readlink does not terminate its result, so the path is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = winplat::ToWindowsPath(std::string(exe, static_cast<size_t>(n)));
    } else {
        std::lock_guard lock(loaderMutex);
        Module* m = Find(hModule);
        if (!m) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = m->windowsPath;
    }
    if (nSize == 0 || !lpFilename) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // As on Windows: a path that does not fit is cut, terminated, and the size is returned.
    if (path.size() >= nSize) {
        // With nSize 4 and the path "C:\a.dll", this writes "C:\" plus a terminator and returns 4.
        std::memcpy(lpFilename, path.data(), (nSize - 1) * sizeof(WCHAR));
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(path.size());
}

WINPLAT_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    WCHAR wide[PATH_MAX];
    // The narrow form first gets the wide path, up to PATH_MAX, and converts it to UTF-8; its
    // truncation rule below is counted in bytes.
    DWORD n = GetModuleFileNameW(hModule, wide, PATH_MAX);
    if (n == 0) return 0;
    std::string path = winplat::ToUtf8(std::u16string_view(wide, n));
    if (nSize == 0 || !lpFilename) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= nSize) {
        std::memcpy(lpFilename, path.data(), nSize - 1);
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

WINPLAT_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
    std::lock_guard lock(loaderMutex);
    if (lpModuleName) {
        std::u16string_view wanted(lpModuleName);
        bool byPath = HasSeparator(wanted);
        for (auto& m : modules) {
            std::u16string_view name = m.windowsPath;
            // A bare name is compared with the last component of each remembered path; without a
            // separator, npos + 1 is 0 and the whole path is used. Only ASCII case is ignored.
            if (!byPath) name = name.substr(name.find_last_of(u"\\/") + 1);
            if (winplat::EqualIgnoringAsciiCase(name, wanted)) return reinterpret_cast<HMODULE>(&m);
        }
    }
    // A null name, and a name that matches no loaded module, both end here.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
