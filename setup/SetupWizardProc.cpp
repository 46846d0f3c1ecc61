// The wizard library's one entry point: it binds the setup support library from the library's
// own folder, reads the setup description beside it for the running OS, and runs the install
// or the uninstall wizard modally on the caller's thread. Each call binds and reads afresh and
// releases both before it returns.
#include <WizardEntry.h>
#include <afxwin.h>
#include <winplat/module.h>

#include <memory>
#include <new>

#include "KVSetupApp.h"
#include "description/SetupDescription.h"
#include "SupportLibrary.h"
#include "WizardModule.h"
#include "WizardText.h"
#include "engines/InstallEngine.h"
#include "engines/UninstallMain.h"
#include "resources/ResourceIds.h"

namespace setup {
namespace {

// The support library this build binds: the 64-bit build's by default; the build that the
// launchers load in process names its own.
#ifdef XV20P_SUPPORT_LIBRARY
constexpr const WCHAR* kBoundSupportLibrary = XV20P_SUPPORT_LIBRARY;
#else
constexpr const WCHAR* kBoundSupportLibrary = kSupportLibraryName;
#endif

void ShowStartError(CWnd& parent, const CString& text, const CString& caption) {
    MessageBeep(0xFFFFFFFF);
    parent.MessageBox(text, caption, MB_ICONERROR);
}

int RunWizard(CWnd& parent, int wizardMode) {
    if (wizardMode > 0) {
        CIWzMain controller;
        return RunInstallWizard(controller, &parent);
    }
    CUWzMain controller;
    return RunUninstallWizard(controller, &parent);
}

// The wizard with the support library bound: the description read, then the wizard run.
int RunWithSupport(CWnd& parent, const CString& caption, SupportLibrary& support, int wizardMode) {
    CString fileName = LoadText(kDescriptionFileName);
    fileName.Trim();
    std::unique_ptr<SetupDescription> description(new (std::nothrow) SetupDescription);
    if (!description ||
        ParseSetupDescription(*description, static_cast<DWORD>(support.SupGetOsCode()), fileName) !=
            1) {
        ShowStartError(parent, LoadText(kDescriptionRefused), caption);
        return 0;
    }
    TheApp().description = description.get();
    const int result = RunWizard(parent, wizardMode);
    TheApp().description = nullptr;
    ClearSetupDescription(*description);
    return result;
}

int RunSetupWizard(HWND window, int wizardMode) {
    // The parent owns every window the wizard shows; without one nothing is shown. Its wrapper
    // is the call's own, not a temporary one, since the wizard's sheets delete the thread's
    // temporary wrappers when they end and the progress sheet comes after them.
    CWnd parent;
    if (!IsWindow(window) || !parent.Attach(window)) return 0;
    CString caption;
    parent.GetWindowText(caption);

    SetWizardModule(AfxGetInstanceHandle());
    int result = 0;
    std::unique_ptr<SupportLibrary> support(new (std::nothrow) SupportLibrary);
    if (!support ||
        LoadSupportLibrary(*support, WizardModule(), nullptr, kBoundSupportLibrary) != 1) {
        ShowStartError(parent, FormatText(kIncorrectFile, kBoundSupportLibrary), caption);
    } else {
        TheApp().support = support.get();
        result = RunWithSupport(parent, caption, *support, wizardMode);
        TheApp().support = nullptr;
        FreeSupportLibrary(*support);
    }
    SetWizardModule(nullptr);
    // The wrapper lets the parent go; the window stays the caller's.
    parent.Detach();
    return result;
}

}  // namespace
}  // namespace setup

WINPLAT_EXPORT int WINAPI SetupWizardProc(HWND hwndParent, int wizardMode, LPCSTR) {
    return setup::RunSetupWizard(hwndParent, wizardMode);
}

WINPLAT_ORDINAL_TABLE = {{1, kSetupWizardProcName}, {0, nullptr}};
