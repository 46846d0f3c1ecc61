// The module's application object and instance. This library is folded into each module with
// hidden symbols, so these are the module's own; the loader tells the module its instance
// through the DllMain defined here, as a framework that owns a library's entry point does.
// A program (a test) has no DllMain call: its instance is its own module's.
#include <afxwin.h>

#include <atomic>

namespace {

std::atomic<CWinApp*> application{nullptr};
std::atomic<HINSTANCE> instance{nullptr};
std::atomic<HINSTANCE> resources{nullptr};

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) {
    application.store(this);
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp() {
    CWinApp* self = this;
    application.compare_exchange_strong(self, nullptr);
}

CWinApp* AfxGetApp() {
    return application.load();
}

HINSTANCE AfxGetInstanceHandle() {
    HINSTANCE known = instance.load();
    return known ? known : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE chosen = resources.load();
    return chosen ? chosen : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    resources.store(module);
}

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    CWinApp* app = application.load();
    if (reason == DLL_PROCESS_ATTACH) {
        instance.store(module);
        if (!app) return TRUE;
        app->m_hInstance = module;
        return app->InitInstance();
    }
    if (reason == DLL_PROCESS_DETACH && app) app->ExitInstance();
    return TRUE;
}
