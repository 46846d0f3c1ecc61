// The install wizard's scene: the wizard library and the support library
// stand-in on a disc's Setup folder, a setup description written there, and the
// binding and parsed description in the application object, as SetupWizardProc
// leaves them for the pages and the engine.
#pragma once

#include <SupportLibraryControl.h>

#include <string>

#include "SupportLibrary.h"
#include "wizard_fixture.h"

namespace setup_test {

// Two models for the 64-bit Windows 10 that the stand-in reports: "Brelk XV20P"
// (with a status monitor, device metadata and a catalogue) and "Brelk XV20P
// Dual" (nothing but its driver).
extern const std::string kInstallDescription;
constexpr WCHAR kInstallTitle[] = u"Brelk XV20P PrinterDriver Installer";

class InstallTest : public WizardTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the description (and a licence file, when it names one) and reads it
    // afresh as the wizard does.
    void Describe(const std::string& description);
    // The ordinals of the support library's calls since the last look.
    std::vector<int32_t> TakeOrdinals();

    setup::SupportLibrary binding_;
    setup::SetupDescription description_;
};

}  // namespace setup_test
