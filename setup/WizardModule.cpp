/*
 * Holds the wizard module handle in an atomic that SetWizardModule stores and WizardModule reads.
 */
#include "WizardModule.h"

#include <atomic>

namespace setup {
namespace {
std::atomic<HMODULE> wizardModule{nullptr};
}

HMODULE WizardModule() {
    return wizardModule.load();
}

void SetWizardModule(HMODULE module) {
    wizardModule.store(module);
}

}  // namespace setup
