/*
 * Scripts the uninstall wizard for the engine tests and reads back what the run did. SetUp loads
 * the two-model description and puts the status monitor's files in place. RunUninstall queues two
 * modal scripts: the first walks the pages and presses Finish, and the second watches the progress
 * sheet until Finish is offered and copies its status text. Uninstall sets the support library's
 * answers in two stages, one for the pages and one for the run. Ordinals and ArgumentsOf read the
 * calls recorded after that switch.
 */
#include "uninstall_engine_fixture.h"

#include <winplat/control/sandbox.h>

#include <fstream>
#include <iterator>

#include "engines/UninstallMain.h"
#include "resources/ResourceIds.h"
#include "description_builder.h"

namespace setup_test {

using namespace winplat::control;
using kvpssup::Answer;

// The sections link by name: PrinterOptionUI=StatusMonitor points to [StatusMonitor], whose
// OptionUIDependFiles names [MonitorFiles], which lists xv20pmon.dat, the file PlaceStatusMonitor
// creates as kStatusProgramData.
const std::string kUninstallDescription = DescriptionText(
    "[PortMonitor]\n"
    "Entry=1\n"
    "Name1=XV20P Port, PM_A\n"
    "[PM_A]\n"
    "OS1=PM_A_64, 1:Port\n"
    "[PM_A_64]\n"
    "PortMonFile=xv20pport.dll\n"
    "[PrinterDriver]\n"
    "Entry=2\n"
    "Name1=Brelk XV20P, DRV_A, 1\n"
    "Name2=Brelk XV10, DRV_B\n"
    "[DRV_A]\n"
    "OS1=DRV_A_64, 1:Driver\n"
    "[DRV_A_64]\n"
    "InfFile=XV20P.inf\n"
    "DriverFile=xv20p.dll\n"
    "PProcessorName=XV20P Processor\n"
    "PProcessorFile=xv20pproc.dll\n"
    "LangMonName=XV20P Language\n"
    "PrinterOptionUI=StatusMonitor\n"
    "[StatusMonitor]\n"
    "ServiceName=XV20PStatus\n"
    "OptionUIFile=xv20pmon.exe\n"
    "OptionUIDependFiles=MonitorFiles, 1:Driver\n"
    "[MonitorFiles]\n"
    "xv20pmon.dat\n"
    "[DRV_B]\n"
    "OS1=DRV_B_64, 1:Other\n"
    "[DRV_B_64]\n"
    "InfFile=XV10.inf\n");

const std::u16string kUninstallCompleted =
    u"Completed uninstalling the driver.\nYou must reboot your computer before install the "
    u"driver again.";
const std::u16string kUninstallCancelled = u"Cancelled uninstalling the driver.";

// Only the result and lastError fields are set; every other field of the Answer keeps its default.
Answer Result(int32_t result, int32_t lastError) {
    Answer answer;
    answer.result = result;
    answer.lastError = lastError;
    return answer;
}

// Any path whose attributes can be read counts as existing, directories included.
bool Exists(const std::u16string& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void UninstallEngine::SetUp() {
    // The base SetUp runs first, so the sandbox exists before the description is written and the
    // files are placed.
    InstallTest::SetUp();
    Describe(kUninstallDescription);
    PlaceStatusMonitor();
}

void UninstallEngine::PlaceStatusMonitor() {
    // Several tests call this once per case, so MOVEFILE_REPLACE_EXISTING lets the rename
    // overwrite the program an earlier case left behind.
    InstallModule(XV20P_MODULE_DIR "/OptionProbe2.exe", u"C:\\Windows\\System32");
    ASSERT_TRUE(MoveFileExW(u"C:\\Windows\\System32\\OptionProbe2.exe", kStatusProgram,
                            MOVEFILE_REPLACE_EXISTING));
    // The temporary stream closes at the end of the statement, so the data is on disk before the
    // Exists check.
    std::ofstream(disc_.HostPath(kStatusProgramData), std::ios::binary) << "monitor data";
    ASSERT_TRUE(Exists(kStatusProgramData));
}

int UninstallEngine::RunUninstall(ModalScript pages, std::u16string& status, ModalScript during) {
    ExpectModal(ModalKind::kWizard, kUninstallTitle, [pages](HWND s) {
        pages(s);
        EXPECT_TRUE(PressFinish(s));
    });
    ExpectModal(ModalKind::kWizard, kUninstallTitle, [&status, during](HWND s) {
        if (during) during(s);
        ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZFINISH); }));
        status = ItemText(CurrentPage(s), setup::kProgressStatus);
        EXPECT_TRUE(PressFinish(s));
    });
    setup::CUWzMain controller;
    // Both modal scripts run inside this call, which is why the status reference captured above is
    // still valid when they write to it.
    return setup::RunUninstallWizard(controller, nullptr);
}

int UninstallEngine::Uninstall(std::map<int32_t, Answer> run, std::u16string& status,
                               ModalScript during, ModalScript choose) {
    // During the pages, ordinal 13 answers 1. try_emplace only fills ordinals the caller left out,
    // so for run {{12, Result(0, 3001)}}, 12 stays as given and 13, 43, 81 and 92 get Result(0).
    kvpssup::SetAnswers({{13, Result(1)}});
    run.try_emplace(13, Result(0));
    run.try_emplace(43, Result(0));
    run.try_emplace(81, Result(0));
    run.try_emplace(92, Result(0));
    return RunUninstall(
        [run, choose](HWND s) {
            PumpMessages(s);
            ASSERT_TRUE(PressNext(s));
            PumpMessages(s);
            if (choose) choose(CurrentPage(s));
            ASSERT_TRUE(PressNext(s));
            PumpMessages(s);
            // These are set after the last Next and before Finish, and the record is cleared
            // there, so only the run's calls are recorded.
            kvpssup::SetAnswers(run);
            kvpssup::ClearCalls();
        },
        status, during);
}

std::u16string UninstallEngine::AnswerQuestion(HWND s, const std::map<int32_t, Answer>& retry,
                                               int option) {
    std::u16string question;
    EXPECT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
    question = ItemText(CurrentPage(s), setup::kProgressStatus);
    // The current answers are copied and only the retry ordinals are overwritten, so the run's
    // other answers still hold.
    auto answers = kvpssup::Answers();
    for (const auto& [ordinal, answer] : retry) answers[ordinal] = answer;
    kvpssup::SetAnswers(answers);
    kvpssup::ClearCalls();
    Click(CurrentPage(s), option == 0 ? setup::kProgressFirstOption : setup::kProgressSecondOption);
    EXPECT_TRUE(WaitUntil(s, [&] {
        // Next is pressed again on every poll, so a press that arrives before the worker waits is
        // repeated.
        if (Offered(s, ID_WIZNEXT)) PressNext(s);
        return Offered(s, ID_WIZFINISH);
    }));
    return question;
}

std::vector<int32_t> UninstallEngine::Ordinals() {
    std::vector<int32_t> ordinals;
    for (const auto& call : kvpssup::RecordedCalls()) ordinals.push_back(call.ordinal);
    return ordinals;
}

std::vector<std::vector<std::optional<std::u16string>>> UninstallEngine::ArgumentsOf(
    int32_t ordinal) {
    std::vector<std::vector<std::optional<std::u16string>>> calls;
    for (const auto& call : kvpssup::RecordedCalls())
        if (call.ordinal == ordinal) calls.push_back(call.arguments);
    return calls;
}

std::string UninstallEngine::HostText(const std::u16string& path) {
    std::ifstream in(disc_.HostPath(path), std::ios::binary);
    // A missing file gives an empty string, because the failed stream yields no characters.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace setup_test
