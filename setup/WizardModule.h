// The wizard library's own module: the setup description and the licence lie in its folder.
#pragma once

#include <windows.h>

namespace setup {

HMODULE WizardModule();
// Set when the library is loaded (and by tests that run the wizard's code outside it).
void SetWizardModule(HMODULE module);

}  // namespace setup
