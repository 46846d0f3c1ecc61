// Property sheet pages: CreatePropertySheetPageW keeps its own copy of the caller's record (with
// the bytes the caller put after it, as dwSize counts them) and the activation context the page
// runs in: the record's hActCtx with PSP_USEFUSIONCONTEXT, else the one active when the page is
// made. Its window is made from its template when the sheet first shows it, the context active
// while it is made and whenever its procedure runs. DestroyPropertySheetPage tells the page's
// callback PSPCB_RELEASE; a handle that is not live is refused, never followed.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "sheet.h"
#include "user/window_manager.h"

namespace winplat::comctl {
namespace {

std::mutex pagesMutex;
// Handles are numbers never given twice, so that a destroyed page's handle cannot name a page
// made later at the same address.
std::map<HPROPSHEETPAGE, SheetPage*> livePages;
ULONG_PTR lastHandle = 0x5000;
std::map<HWND, SheetPage*> pageWindows;
// The page whose window the calling thread is making, for the messages that come before
// WM_INITDIALOG.
thread_local SheetPage* making = nullptr;

SheetPage* PageOfWindow(HWND window) {
    std::lock_guard lock(pagesMutex);
    auto found = pageWindows.find(window);
    if (found != pageWindows.end()) return found->second;
    if (!making) return nullptr;
    pageWindows[window] = making;
    return making;
}

// Runs a procedure of a page with its activation context active.
class ContextScope {
  public:
    explicit ContextScope(HANDLE context) : active_(context && ActivateActCtx(context, &cookie_)) {}
    ~ContextScope() {
        if (active_) DeactivateActCtx(0, cookie_);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    ULONG_PTR cookie_ = 0;
    bool active_;
};

// The dialog procedure of every page window: the page's own, in the page's context.
INT_PTR CALLBACK PageProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    SheetPage* page = PageOfWindow(window);
    if (msg == WM_NCDESTROY) {
        std::lock_guard lock(pagesMutex);
        pageWindows.erase(window);
    }
    if (!page || !page->record->pfnDlgProc) return FALSE;
    ContextScope scope(page->context);
    return page->record->pfnDlgProc(window, msg, wParam, lParam);
}

UINT Callback(SheetPage& page, UINT message) {
    const PROPSHEETPAGEW& r = *page.record;
    if (!(r.dwFlags & PSP_USECALLBACK) || !r.pfnCallback) return 1;
    return r.pfnCallback(nullptr, message, page.record);
}

}  // namespace

std::u16string ResourceText(HINSTANCE instance, LPCWSTR text) {
    if (!text) return u"";
    if (!IS_INTRESOURCE(text)) return text;
    const WCHAR* loaded = nullptr;
    int length = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)),
                             reinterpret_cast<LPWSTR>(&loaded), 0);
    return length > 0 ? std::u16string(loaded, static_cast<size_t>(length)) : u"";
}

SheetPage* LivePage(HPROPSHEETPAGE handle) {
    std::lock_guard lock(pagesMutex);
    auto found = livePages.find(handle);
    return found == livePages.end() ? nullptr : found->second;
}

HWND CreatePageWindow(SheetPage& page, HWND sheet) {
    if (!Callback(page, PSPCB_CREATE)) {
        SetLastError(ERROR_CANCELLED);
        return nullptr;
    }
    const PROPSHEETPAGEW& r = *page.record;
    ContextScope scope(page.context);
    SheetPage* outer = std::exchange(making, &page);
    HWND window =
        user::CreateDialogFromTemplate(r.hInstance, r.pszTemplate, sheet, PageProcedure,
                                       reinterpret_cast<LPARAM>(page.record), false, true);
    making = outer;
    return window;
}

std::u16string PageTitle(const SheetPage& page) {
    const PROPSHEETPAGEW& r = *page.record;
    if (r.dwFlags & PSP_USETITLE) return ResourceText(r.hInstance, r.pszTitle);
    const WINPLAT_DIALOG* t = user::FindTemplate(r.hInstance, r.pszTemplate);
    return t && t->caption ? t->caption : u"";
}

SIZE PageUnits(const SheetPage& page) {
    const WINPLAT_DIALOG* t = user::FindTemplate(page.record->hInstance, page.record->pszTemplate);
    return t ? SIZE{t->cx, t->cy} : SIZE{0, 0};
}

}  // namespace winplat::comctl

using namespace winplat::comctl;

WINPLAT_API HPROPSHEETPAGE WINAPI
CreatePropertySheetPageW(LPCPROPSHEETPAGEW constPropSheetPagePointer) {
    const PROPSHEETPAGEW* given = constPropSheetPagePointer;
    if (!given || given->dwSize < PROPSHEETPAGEW_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t bytes = std::max<size_t>(given->dwSize, sizeof(PROPSHEETPAGEW));
    size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    auto page = std::make_unique<SheetPage>();
    page->storage = std::make_unique<std::max_align_t[]>(units);
    std::memcpy(page->storage.get(), given, given->dwSize);
    page->record = reinterpret_cast<PROPSHEETPAGEW*>(page->storage.get());
    PROPSHEETPAGEW& r = *page->record;
    page->context = nullptr;
    if ((r.dwFlags & PSP_USEFUSIONCONTEXT) && r.dwSize >= PROPSHEETPAGEW_V3_SIZE) {
        page->context = r.hActCtx;
        if (page->context) AddRefActCtx(page->context);
    } else {
        GetCurrentActCtx(&page->context);
    }
    if ((r.dwFlags & PSP_USEREFPARENT) && r.pcRefParent) ++*r.pcRefParent;
    Callback(*page, PSPCB_ADDREF);
    std::lock_guard lock(pagesMutex);
    lastHandle += 4;
    auto handle = reinterpret_cast<HPROPSHEETPAGE>(lastHandle);
    livePages[handle] = page.release();
    return handle;
}

WINPLAT_API BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hPSPage) {
    std::unique_ptr<SheetPage> page;
    {
        std::lock_guard lock(pagesMutex);
        auto found = livePages.find(hPSPage);
        if (found != livePages.end()) page.reset(found->second);
        if (page) livePages.erase(found);
    }
    if (!page) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Callback(*page, PSPCB_RELEASE);
    const PROPSHEETPAGEW& r = *page->record;
    if ((r.dwFlags & PSP_USEREFPARENT) && r.pcRefParent) --*r.pcRefParent;
    if (page->context) ReleaseActCtx(page->context);
    return TRUE;
}
