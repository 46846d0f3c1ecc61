// What the uninstall wizard's tests share: the wizard's disc with the support library stand-in
// and a description of three models (two port monitors for the first, none for the second, one
// for the third), bound and parsed for the stand-in's OS.
#pragma once

#include <SupportLibraryControl.h>

#include <string>
#include <vector>

#include "description/SetupDescription.h"
#include "SupportLibrary.h"
#include "wizard_fixture.h"

namespace setup_test {

// The models of the description, in its order, and the port monitors of each.
inline const std::u16string kModels[] = {u"Brelk XV20P", u"Brelk XV10", u"Brelk XV20P Dual"};
inline const std::u16string kMonitors[] = {u"XV20P Port", u"Shared Port"};
inline constexpr WCHAR kProducts[] = u"Brelk XV20P";
inline constexpr WCHAR kUninstallTitle[] = u"Brelk XV20P PrinterDriver Uninstaller";

class UninstallWizardTest : public WizardTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Parses another description in place of the usual one.
    void Describe(const std::string& text);
    // The calls of `ordinal` recorded since the last ClearCalls, each as its arguments.
    static std::vector<std::vector<std::u16string>> CallsOf(int32_t ordinal);

    setup::SupportLibrary support_;
    setup::SetupDescription description_;
};

}  // namespace setup_test
