// The uninstall engine's scene: the install wizard's scene with a description of two models (the
// first with a port monitor, a print processor and a status monitor whose program and data file
// are in the system folder), and the whole uninstall wizard run by a scripted user: the pages
// walked to Finish, then the progress sheet until its Finish is offered.
#pragma once

#include <winplat/control/scripted_user.h>

#include <map>
#include <string>
#include <vector>

#include "install_fixture.h"
#include "uninstall_wizard_fixture.h"

namespace setup_test {

extern const std::string kUninstallDescription;
inline constexpr WCHAR kStatusProgram[] = u"C:\\Windows\\System32\\xv20pmon.exe";
inline constexpr WCHAR kStatusProgramData[] = u"C:\\Windows\\System32\\xv20pmon.dat";
inline constexpr WCHAR kRunOnceKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
extern const std::u16string kUninstallCompleted;
extern const std::u16string kUninstallCancelled;

kvpssup::Answer Result(int32_t result, int32_t lastError = 0);
bool Exists(const std::u16string& path);

class UninstallEngine : public InstallTest {
  protected:
    void SetUp() override;
    // Puts the status monitor's program and its data file into the system folder.
    void PlaceStatusMonitor();

    // Runs the wizard: `pages` acts on the pages up to Finish, which is pressed; `during` acts
    // on the progress sheet until Finish is offered; the last status is returned in `status`.
    static int RunUninstall(winplat::control::ModalScript pages, std::u16string& status,
                            winplat::control::ModalScript during = nullptr);
    // Runs the wizard with the model that `choose` picks on the model page, the first without
    // it: every model counts as installed on the pages; the run's answers are scripted right
    // before Finish (no model installed any more unless the run's answers say so).
    static int Uninstall(std::map<int32_t, kvpssup::Answer> run, std::u16string& status,
                         winplat::control::ModalScript during = nullptr,
                         winplat::control::ModalScript choose = nullptr);
    // Waits for a question on the progress page and gives its text; from then on the support
    // library also answers `retry`, the record starts afresh, and `option` (0 the first, 1 the
    // second) is chosen with Next, pressed again until the run ends (a press before the worker
    // waits is pressed again, as a person would).
    static std::u16string AnswerQuestion(HWND s, const std::map<int32_t, kvpssup::Answer>& retry,
                                         int option);
    // The ordinals of the calls recorded, oldest first.
    static std::vector<int32_t> Ordinals();
    // The arguments of every recorded call of `ordinal`, oldest first.
    static std::vector<std::vector<std::optional<std::u16string>>> ArgumentsOf(int32_t ordinal);
    std::string HostText(const std::u16string& path);
};

}  // namespace setup_test
