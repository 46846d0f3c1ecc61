// Activation contexts: a context names a module's manifest resource (the module given by
// handle, or loaded under the source's name) and is counted; each thread keeps a stack of the
// contexts it activated, each entry with its cookie, which must be deactivated last in, first
// out.
#include <windows.h>
#include <winplat/strings.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "state.h"

namespace {

// Each entry's references starts at 1 in CreateActCtxW. AddRefActCtx, ActivateActCtx and
// GetCurrentActCtx raise it, and Release erases the entry when it reaches 0. Until then,
// description is what DescribeActivationContext copies out.
struct Context {
    winplat::control::ActivationContext description;
    int references;
};

// contextsMutex guards contexts, nextContext and nextCookie; activations needs no lock because
// each thread has its own.
std::mutex contextsMutex;
std::map<HANDLE, Context> contexts;
// Handles are map keys, not pointers: the first context is 0xAC000, the next 0xAC004, and so on,
// since each creation adds 4.
ULONG_PTR nextContext = 0xAC000;
// Starts at 1, so no cookie handed out is 0, and cookies rise across all threads.
ULONG_PTR nextCookie = 1;

struct Activation {
    HANDLE context;
    ULONG_PTR cookie;
};
// Per thread, so DeactivateActCtx never finds a cookie that another thread's ActivateActCtx
// returned.
thread_local std::vector<Activation> activations;

// Integer ids become "#" and their decimal value, so an id of 2 gives u"#2"; string names are
// copied as they are.
std::u16string NameOf(LPCWSTR resource) {
    if (IS_INTRESOURCE(resource))
        return u"#" + winplat::FromUtf8(std::to_string(reinterpret_cast<ULONG_PTR>(resource)));
    return resource;
}

void Release(HANDLE context) {
    std::lock_guard lock(contextsMutex);
    auto found = contexts.find(context);
    // A handle not in the map is ignored; otherwise the count drops, and the entry goes when it
    // hits 0.
    if (found != contexts.end() && --found->second.references == 0) contexts.erase(found);
}

}  // namespace

WINPLAT_API HANDLE WINAPI CreateActCtxW(PCACTCTXW pActCtx) {
    if (!pActCtx || pActCtx->cbSize != sizeof(ACTCTXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // With ACTCTX_FLAG_HMODULE_VALID, hModule is used even when null. Otherwise lpSource is looked
    // up with GetModuleHandleW, which finds only a module that is already loaded; without lpSource
    // the module is null.
    HMODULE module = (pActCtx->dwFlags & ACTCTX_FLAG_HMODULE_VALID)
                         ? pActCtx->hModule
                         : (pActCtx->lpSource ? GetModuleHandleW(pActCtx->lpSource) : nullptr);
    // Only the lookup path can fail here; a null hModule given under the flag goes on to
    // FindResourceW.
    if (!module && !(pActCtx->dwFlags & ACTCTX_FLAG_HMODULE_VALID)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    LPCWSTR name = (pActCtx->dwFlags & ACTCTX_FLAG_RESOURCE_NAME_VALID)
                       ? pActCtx->lpResourceName
                       : CREATEPROCESS_MANIFEST_RESOURCE_ID;
    HRSRC resource = FindResourceW(module, name, RT_MANIFEST);
    if (!resource) return INVALID_HANDLE_VALUE;  // FindResourceW said what is missing
    // The manifest bytes are copied, with the length from SizeofResource, so the context does not
    // point into the module's resource.
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    std::string manifest(bytes, SizeofResource(module, resource));

    // The lock is taken only after the resource is read, so FindResourceW and LoadResource run
    // without it.
    std::lock_guard lock(contextsMutex);
    HANDLE handle = reinterpret_cast<HANDLE>(nextContext);
    nextContext += 4;
    contexts[handle] = Context{{module, NameOf(name), std::move(manifest)}, 1};
    return handle;
}

WINPLAT_API void WINAPI AddRefActCtx(HANDLE hActCtx) {
    std::lock_guard lock(contextsMutex);
    auto found = contexts.find(hActCtx);
    if (found != contexts.end()) ++found->second.references;
}

WINPLAT_API void WINAPI ReleaseActCtx(HANDLE hActCtx) {
    Release(hActCtx);
}

WINPLAT_API BOOL WINAPI ActivateActCtx(HANDLE hActCtx, ULONG_PTR* lpCookie) {
    if (!lpCookie) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(contextsMutex);
    auto found = contexts.find(hActCtx);
    if (hActCtx && found == contexts.end()) {  // a null context stands for the process default
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (hActCtx) ++found->second.references;  // an active context stays alive
    *lpCookie = nextCookie++;
    activations.push_back({hActCtx, *lpCookie});
    return TRUE;
}

WINPLAT_API BOOL WINAPI DeactivateActCtx(DWORD dwFlags, ULONG_PTR ulCookie) {
    (void)dwFlags;
    // The whole stack is searched, not only its top, so an unknown cookie (INVALID_DEACTIVATION)
    // can be told apart from one deactivated out of order (EARLY_DEACTIVATION); dwFlags is not
    // used.
    auto at = std::find_if(activations.begin(), activations.end(),
                           [&](const Activation& a) { return a.cookie == ulCookie; });
    if (at == activations.end()) {
        SetLastError(ERROR_SXS_INVALID_DEACTIVATION);
        return FALSE;
    }
    if (at + 1 != activations.end()) {  // later activations are still in force
        SetLastError(ERROR_SXS_EARLY_DEACTIVATION);
        return FALSE;
    }
    // The handle is read before pop_back, because `at` points at the element being removed. A null
    // (default) context was never counted, so it is not released.
    HANDLE context = at->context;
    activations.pop_back();
    if (context) Release(context);
    return TRUE;
}

WINPLAT_API BOOL WINAPI GetCurrentActCtx(HANDLE* lphActCtx) {
    if (!lphActCtx) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lphActCtx = activations.empty() ? nullptr : activations.back().context;
    // The caller gets its own reference and must give it back with ReleaseActCtx. AddRefActCtx
    // takes contextsMutex itself, which is why no lock is held here.
    if (*lphActCtx) AddRefActCtx(*lphActCtx);
    return TRUE;
}

namespace winplat::kernel {

std::optional<control::ActivationContext> DescribeActivationContext(HANDLE context) {
    std::lock_guard lock(contextsMutex);
    auto found = contexts.find(context);
    if (found == contexts.end()) return std::nullopt;
    return found->second.description;
}

// The count includes contexts kept alive only by an activation that has not been deactivated yet.
size_t LiveActivationContexts() {
    std::lock_guard lock(contextsMutex);
    return contexts.size();
}

}  // namespace winplat::kernel
