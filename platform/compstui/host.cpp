// CommonPropertySheetUIW: shows the pages that a sheet callback adds as one property sheet.
//
// The callback is asked in this order: INIT (it adds its pages through the library's function
// CPSFUNC_ADD_HPROPSHEETPAGE or CPSFUNC_ADD_PCOMPROPSHEETUIW), GET_INFO_HEADER (title, icon,
// whether there is an Apply button), then the pages run through PropertySheetW, where a page
// may report a result with CPSFUNC_SET_RESULT (the callback gets SET_RESULT), and DESTROY once
// the sheet has ended.
//
// What the library answers, defined here once:
// - CPSUI_OK when the sheet was confirmed, CPSUI_CANCEL when it was cancelled,
//   CPSUI_RESTARTWINDOWS or CPSUI_REBOOTSYSTEM when a page asked for that on confirming;
// - ERR_CPSUI_GETLASTERROR (-1) when no sheet could be shown: no callback, INIT not answered
//   with a positive value (DESTROY is then not called: the callback cleans up its own failed
//   INIT), no page added, or the sheet could not be made; the reason is the last error;
// - *pResult (when given) receives the callback's PROPSHEETUI_INFO.Result as it stands when
//   the sheet has ended: what the last SET_RESULT made of it.
#include <compstui.h>
#include <prsht.h>
#include <windows.h>
#include <winplat/module.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace compstui {
namespace {

HINSTANCE self = nullptr;

// One running sheet: its callback, the record the callback is called with, and the pages it
// added. A page's handle is also the token the callback gets for it.
struct Host {
    PFNPROPSHEETUI callback;
    PROPSHEETUI_INFO info{};
    std::vector<HPROPSHEETPAGE> pages;
};

// The hosts that are running, so that a handle from outside is checked before it is used.
std::mutex hostsMutex;
std::set<Host*> hosts;

Host* LiveHost(HANDLE handle) {
    std::lock_guard lock(hostsMutex);
    auto it = hosts.find(static_cast<Host*>(handle));
    return it == hosts.end() ? nullptr : *it;
}

class Registration {
  public:
    explicit Registration(Host& host) : host_(host) {
        std::lock_guard lock(hostsMutex);
        hosts.insert(&host_);
    }
    ~Registration() {
        std::lock_guard lock(hostsMutex);
        hosts.erase(&host_);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

  private:
    Host& host_;
};

LONG Ask(Host& host, WORD reason, LPARAM lParam) {
    host.info.Reason = reason;
    return host.callback(&host.info, lParam);
}

LONG_PTR AddPage(Host& host, HPROPSHEETPAGE page) {
    if (!page) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    host.pages.push_back(page);
    return reinterpret_cast<LONG_PTR>(page);
}

// The pages of the caller's dialog page records, each from its template under hInstCaller with
// its procedure; the page's record carries the caller's UserData. The option items are not
// shown: the drivers here give every page a dialog of its own. The result slot gets the number
// of pages added; the answer is the first page's token, 0 when none could be made.
LONG_PTR AddCommonPages(Host& host, const COMPROPSHEETUI* record, LONG* added) {
    if (!record || record->cbSize < sizeof(COMPROPSHEETUI) ||
        (record->cDlgPage && !record->pDlgPage)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR first = 0;
    LONG count = 0;
    for (WORD i = 0; i < record->cDlgPage; ++i) {
        const DLGPAGE& dialog = record->pDlgPage[i];
        PROPSHEETPAGEW page{};
        page.dwSize = PROPSHEETPAGEW_V3_SIZE;
        page.dwFlags = dialog.pTabName ? PSP_USETITLE : PSP_DEFAULT;
        page.hInstance = record->hInstCaller;
        page.pszTemplate = MAKEINTRESOURCEW(dialog.DlgTemplateID);
        page.pszTitle = dialog.pTabName;
        page.pfnDlgProc = dialog.DlgProc;
        page.lParam = static_cast<LPARAM>(record->UserData);
        LONG_PTR token = AddPage(host, CreatePropertySheetPageW(&page));
        if (!token) break;
        if (!first) first = token;
        ++count;
    }
    if (added) *added = count;
    return first;
}

LONG_PTR SetResult(Host& host, HANDLE page, LRESULT result) {
    if (std::find(host.pages.begin(), host.pages.end(), page) == host.pages.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    SETRESULT_INFO report{sizeof(SETRESULT_INFO), 0, page, result};
    return Ask(host, PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&report));
}

LONG_PTR CALLBACK HostFunction(HANDLE handle, WORD function, LPARAM lParam1, LPARAM lParam2) {
    Host* host = LiveHost(handle);
    if (!host) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (function) {
        case CPSFUNC_ADD_HPROPSHEETPAGE:
            return AddPage(*host, reinterpret_cast<HPROPSHEETPAGE>(lParam1));
        case CPSFUNC_ADD_PCOMPROPSHEETUIW:
            return AddCommonPages(*host, reinterpret_cast<const COMPROPSHEETUI*>(lParam1),
                                  reinterpret_cast<LONG*>(lParam2));
        case CPSFUNC_SET_RESULT:
            return SetResult(*host, reinterpret_cast<HANDLE>(lParam1), lParam2);
        default:
            SetLastError(ERROR_NOT_SUPPORTED);
            return 0;
    }
}

// The sheet's caption: the header's title, or the library's string when the title is an id.
std::u16string Title(const PROPSHEETUI_INFO_HEADER& header) {
    if (!header.pTitle) return u"";
    if (!IS_INTRESOURCE(header.pTitle)) return header.pTitle;
    WCHAR text[256] = {};
    LoadStringW(self, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(header.pTitle)), text, 256);
    return text;
}

LONG Fail(Host& host, DWORD error) {
    for (HPROPSHEETPAGE page : host.pages) DestroyPropertySheetPage(page);
    SetLastError(error);
    return ERR_CPSUI_GETLASTERROR;
}

// What the sheet's answer means for the caller.
LONG Outcome(INT_PTR sheet) {
    switch (sheet) {
        case 0:
            return CPSUI_CANCEL;
        case ID_PSRESTARTWINDOWS:
            return CPSUI_RESTARTWINDOWS;
        case ID_PSREBOOTSYSTEM:
            return CPSUI_REBOOTSYSTEM;
        default:
            return sheet > 0 ? CPSUI_OK : ERR_CPSUI_GETLASTERROR;
    }
}

LONG Show(HWND owner, Host& host, LPARAM lParam, LPDWORD result) {
    host.info.cbSize = sizeof(PROPSHEETUI_INFO);
    host.info.Version = 0x0100;
    host.info.hComPropSheet = &host;
    host.info.pfnComPropSheet = HostFunction;
    host.info.lParamInit = lParam;
    if (Ask(host, PROPSHEETUI_REASON_INIT, 0) <= 0) return Fail(host, ERROR_CANCELLED);

    PROPSHEETUI_INFO_HEADER look{};
    look.cbSize = sizeof look;
    look.hWndParent = owner;
    look.hInst = self;
    Ask(host, PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&look));
    LONG answer = ERR_CPSUI_GETLASTERROR;
    if (host.pages.empty()) {
        SetLastError(ERROR_INVALID_DATA);
    } else {
        const std::u16string caption = Title(look);
        PROPSHEETHEADERW sheet{};
        sheet.dwSize = sizeof sheet;
        sheet.dwFlags = ((look.Flags & PSUIHDRF_NOAPPLYNOW) ? PSH_NOAPPLYNOW : 0) |
                        ((look.Flags & PSUIHDRF_PROPTITLE) ? PSH_PROPTITLE : 0);
        sheet.hwndParent = owner;
        sheet.hInstance = look.hInst;
        sheet.pszCaption = caption.c_str();
        sheet.nPages = static_cast<UINT>(host.pages.size());
        sheet.phpage = host.pages.data();
        answer = Outcome(PropertySheetW(&sheet));  // the sheet releases the pages
    }
    host.pages.clear();
    const DWORD error = GetLastError();
    Ask(host, PROPSHEETUI_REASON_DESTROY, 0);
    if (result) *result = static_cast<DWORD>(host.info.Result);
    SetLastError(error);
    return answer;
}

}  // namespace
}  // namespace compstui

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) compstui::self = instance;
    return TRUE;
}

WINPLAT_EXPORT LONG WINAPI CommonPropertySheetUIW(HWND hWndOwner, PFNPROPSHEETUI pfnPropSheetUI,
                                                  LPARAM lParam, LPDWORD pResult) {
    if (!pfnPropSheetUI) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERR_CPSUI_GETLASTERROR;
    }
    compstui::Host host{pfnPropSheetUI};
    compstui::Registration registration(host);
    return compstui::Show(hWndOwner, host, lParam, pResult);
}
