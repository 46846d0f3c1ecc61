// The wizard library's application object: while SetupWizardProc runs, it holds the parsed
// setup description and the bound support library, which every page and engine reaches
// through it. Both are empty outside a call; the module defines the one object.
#pragma once

#include <afxwin.h>

#include "description/SetupDescription.h"
#include "SupportLibrary.h"

namespace setup {

class CKVSetupApp : public CWinApp {
  public:
    SetupDescription* description = nullptr;
    SupportLibrary* support = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The module's application object.
CKVSetupApp& TheApp();

}  // namespace setup
