/*
 * Gives pages and engines the module's application object, cast from MFC's current application.
 */
#include "KVSetupApp.h"

namespace setup {

BEGIN_MESSAGE_MAP(CKVSetupApp, CWinApp)
END_MESSAGE_MAP()

CKVSetupApp& TheApp() {
    return *static_cast<CKVSetupApp*>(AfxGetApp());
}

}  // namespace setup
