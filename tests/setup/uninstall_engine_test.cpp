// The uninstall engine through the whole uninstall wizard, against the support library
// stand-in: the calls it records in order, what the sandbox holds afterwards (the status
// monitor's files, the reboot marker, the restart operations, the RunOnce entry), the
// questions while the driver is in use and the user's cancel.
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engines/RebootMarker.h"
#include "engines/UninstallMain.h"
#include "install_fixture.h"
#include "resources/ResourceIds.h"
#include "uninstall_wizard_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using kvpssup::Answer;

// Two models; the first with a port monitor, a print processor and a status monitor whose
// program and data file are in the system folder.
const char kDescription[] =
    "[Information]\n"
    "Products=Brelk XV20P\n"
    "[OS]\n"
    "Entry=1\n"
    "OS1=Win1064\n"
    "[DiskInfo]\n"
    "Entry=1\n"
    "1=Disc 1,\n"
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
    "InfFile=XV10.inf\n";

constexpr WCHAR kProgram[] = u"C:\\Windows\\System32\\xv20pmon.exe";
constexpr WCHAR kProgramData[] = u"C:\\Windows\\System32\\xv20pmon.dat";
constexpr WCHAR kRunOnceKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

Answer Result(int32_t result, int32_t lastError = 0) {
    Answer answer;
    answer.result = result;
    answer.lastError = lastError;
    return answer;
}

bool Exists(const std::u16string& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class UninstallEngine : public InstallTest {
  protected:
    void SetUp() override {
        InstallTest::SetUp();
        Describe(kDescription);
        InstallModule(XV20P_MODULE_DIR "/OptionProbe2.exe", u"C:\\Windows\\System32");
        ASSERT_TRUE(MoveFileExW(u"C:\\Windows\\System32\\OptionProbe2.exe", kProgram, 0));
        std::ofstream(disc_.HostPath(kProgramData), std::ios::binary) << "monitor data";
        ASSERT_TRUE(Exists(kProgramData));
    }

    // Runs the wizard with the first model: every model counts as installed on the pages; the
    // run's answers are scripted right before Finish (no model installed any more unless the
    // run's answers say so). `during` acts on the progress sheet until Finish is offered;
    // the last status is returned in `status`.
    int Uninstall(std::map<int32_t, Answer> run, std::u16string& status,
                  ModalScript during = nullptr) {
        kvpssup::SetAnswers({{13, Result(1)}});
        run.try_emplace(13, Result(0));
        run.try_emplace(43, Result(0));
        run.try_emplace(81, Result(0));
        run.try_emplace(92, Result(0));
        ExpectModal(ModalKind::kWizard, kUninstallTitle, [run](HWND s) {
            for (int i = 0; i < 2; ++i) {
                PumpMessages(s);
                ASSERT_TRUE(PressNext(s)) << i;
            }
            PumpMessages(s);
            kvpssup::SetAnswers(run);
            kvpssup::ClearCalls();
            EXPECT_TRUE(PressFinish(s));
        });
        ExpectModal(ModalKind::kWizard, kUninstallTitle, [&status, during](HWND s) {
            if (during) during(s);
            ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZFINISH); }));
            status = ItemText(CurrentPage(s), setup::kProgressStatus);
            EXPECT_TRUE(PressFinish(s));
        });
        setup::CUWzMain controller;
        return setup::RunUninstallWizard(controller, nullptr);
    }
    // Waits for a question on the progress page and gives its text; from then on the support
    // library also answers `retry`, the record starts afresh, and `option` (0 the first, 1 the
    // second) is chosen with Next, pressed again until the run ends (a press before the worker
    // waits is pressed again, as a person would).
    static std::u16string AnswerQuestion(HWND s, const std::map<int32_t, Answer>& retry,
                                         int option) {
        std::u16string question;
        EXPECT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
        question = ItemText(CurrentPage(s), setup::kProgressStatus);
        auto answers = kvpssup::Answers();
        for (const auto& [ordinal, answer] : retry) answers[ordinal] = answer;
        kvpssup::SetAnswers(answers);
        kvpssup::ClearCalls();
        Click(CurrentPage(s),
              option == 0 ? setup::kProgressFirstOption : setup::kProgressSecondOption);
        EXPECT_TRUE(WaitUntil(s, [&] {
            if (Offered(s, ID_WIZNEXT)) PressNext(s);
            return Offered(s, ID_WIZFINISH);
        }));
        return question;
    }
    // The ordinals of the calls recorded, oldest first.
    static std::vector<int32_t> Ordinals() {
        std::vector<int32_t> ordinals;
        for (const auto& call : kvpssup::RecordedCalls()) ordinals.push_back(call.ordinal);
        return ordinals;
    }
    std::string HostText(const std::u16string& path) {
        std::ifstream in(disc_.HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

const std::u16string kCompleted =
    u"Completed uninstalling the driver.\nYou must reboot your computer before install the "
    u"driver again.";

TEST_F(UninstallEngine, OneModelIsRemovedWithItsMonitorAndStatusMonitor) {
    std::u16string status;
    EXPECT_EQ(Uninstall({}, status), 1);
    EXPECT_EQ(status, kCompleted);
    const std::vector<int32_t> ordinals = Ordinals();
    // The summary page's look at the model's printers; then driver, print processor, the OS;
    // the monitor (the other model does not use it) and its USB drivers; the status monitor's
    // service (the program was run first); the metadata.
    EXPECT_EQ(ordinals, (std::vector<int32_t>{21, 21, 12, 66, 1, 13, 45, 43, 13, 77, 92}));
    using A = std::vector<std::optional<std::u16string>>;
    std::map<int32_t, std::vector<A>> calls;
    for (const auto& call : kvpssup::RecordedCalls()) calls[call.ordinal].push_back(call.arguments);
    const std::u16string list(1, u'\0');
    const A& driver = calls[12].at(0);
    ASSERT_EQ(driver.size(), 25u);  // the model, the record's slots, flags 0x30001, OS 0
    EXPECT_EQ((A{driver[0], driver[1], driver[2], driver[8], driver[23], driver[24]}),
              (A{u"Brelk XV20P", u"C:\\Disc\\Setup\\Driver\\", u"xv20p.dll", u"XV20P.inf",
                 u"196609", u"0"}));
    const std::map<int32_t, std::vector<A>> rest = {
        {66,
         {{u"XV20P Processor", u"C:\\Disc\\Setup\\Driver\\", u"xv20pproc.dll", u"", list, u"0",
           u"1"}}},
        {13, {{u"Brelk XV10", u"0"}, {u"Brelk XV20P", u"0"}}},
        {45,
         {{u"XV20P Port", u"C:\\Disc\\Setup\\Port\\", u"xv20pport.dll", u"", u"", list, u"0", u"0",
           u"327681"}}},
        {43, {{u"XV20P Port", u"0"}}},
        {77, {{u"XV20PStatus", u"0"}}},
    };
    for (const auto& [ordinal, expected] : rest) EXPECT_EQ(calls[ordinal], expected) << ordinal;
    EXPECT_EQ(HostText(u"C:\\Temp\\option_runs.txt")
                  .rfind("C:\\Windows\\System32\\xv20pmon.exe -remove\n", 0),
              0u);
    EXPECT_FALSE(Exists(kProgram));
    EXPECT_FALSE(Exists(kProgramData));
    EXPECT_TRUE(PendingRestartOperations().empty());
    EXPECT_TRUE(ShownBoxes().empty());
}

// The driver in use: the question the first failure asks, the option chosen, and what follows
// (the retry succeeds after a spooler or computer restart).
TEST_F(UninstallEngine, ADriverInUseAsksWhatToDo) {
    struct Case {
        const char* name;
        int32_t error;  // SupGetLastError after the failed removal
        int option;     // the option chosen: 0 the first, 1 the second
        std::u16string question;
        std::u16string status;       // the last status
        std::vector<int32_t> after;  // the calls after the question's answer, to the OS query
    };
    const std::u16string spooler =
        u"\n\nif you want to skip uninstalling driver, then select [Continue].\n\nDo you restart "
        u"print spooler service?";
    const std::u16string running =
        u"Can not be complated uninstalling printer driver due to printer driver is running "
        u"now.\nDo you continue uninstalling after reboot your computer?";
    const Case cases[] = {
        {"spooler restarted for the driver",
         3001,
         0,
         u"Must be restart print spooler service before uninstall [Brelk XV20P]driver." + spooler,
         kCompleted,
         {80, 78, 78, 79, 79, 91, 12, 66, 1}},
        {"spooler restarted for the language monitor",
         3008,
         0,
         u"Must be restart print spooler service before uninstall[XV20P Language]language "
         u"monitor." +
             spooler,
         kCompleted,
         {80, 78, 78, 79, 79, 91, 12, 66, 1}},
        {"driver kept",
         3001,
         1,
         u"Must be restart print spooler service before uninstall [Brelk XV20P]driver." + spooler,
         kCompleted,
         {66, 1}},
        {"computer restarted", 0, 0, running, kCompleted, {4, 12, 66, 1}},
        {"run given up", 0, 1, running, u"Cancelled uninstalling the driver.", {}},
    };
    HKEY runOnce = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &runOnce, nullptr),
              ERROR_SUCCESS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteValueW(runOnce, kProducts);
        Answer dependants = Result(1);
        dependants.names = {u"Fax"};
        std::u16string question, status;
        EXPECT_EQ(Uninstall({{12, Result(0, c.error)}}, status,
                            [&](HWND s) {
                                question = AnswerQuestion(s,
                                                          {{12, Result(1)},
                                                           {80, dependants},
                                                           {78, Result(1)},
                                                           {79, Result(1)},
                                                           {91, Result(1)},
                                                           {4, Result(1)}},
                                                          c.option);
                            }),
                  1);
        EXPECT_EQ(question, c.question);
        EXPECT_EQ(status, c.status);
        std::vector<int32_t> ordinals = Ordinals();
        ordinals.resize(std::min(ordinals.size(), c.after.size()));
        EXPECT_EQ(ordinals, c.after);
        if (c.after.size() > 1 && c.after[1] == 78) {
            std::vector<std::u16string> services;
            for (const auto& call : kvpssup::RecordedCalls())
                if (call.ordinal == 78 || call.ordinal == 79)
                    services.push_back((call.ordinal == 78 ? u"stop " : u"start ") +
                                       call.arguments.at(0).value_or(u"-"));
            EXPECT_EQ(services, (std::vector<std::u16string>{u"stop Fax", u"stop spooler",
                                                             u"start spooler", u"start Fax"}));
        }
        // Only the computer restart leaves the wizard's program to be run once after it.
        WCHAR command[MAX_PATH + 2] = {};
        DWORD size = sizeof command, type = 0;
        const bool written =
            RegQueryValueExW(runOnce, kProducts, nullptr, &type, reinterpret_cast<BYTE*>(command),
                             &size) == ERROR_SUCCESS;
        EXPECT_EQ(written, c.error == 0 && c.option == 0);
        if (written) {
            WCHAR executable[MAX_PATH] = {};
            GetModuleFileNameW(nullptr, executable, MAX_PATH);
            std::u16string expected = executable;
            if (expected.find(u' ') != std::u16string::npos) expected = u'"' + expected + u'"';
            EXPECT_EQ(type, DWORD(REG_SZ));
            EXPECT_EQ(command, expected);
        }
        EXPECT_TRUE(ShownBoxes().empty());
    }
    RegCloseKey(runOnce);
}

// Cancel pressed while a question waits: Yes finishes the run as cancelled with nothing more
// removed; No goes on waiting for the answer.
TEST_F(UninstallEngine, CancelWhileAQuestionWaits) {
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        answers_.Queue({answer});
        std::u16string status;
        EXPECT_EQ(Uninstall({{12, Result(0, 3001)}}, status,
                            [&](HWND s) {
                                ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
                                auto answers = kvpssup::Answers();
                                answers[12] = Result(1);
                                kvpssup::SetAnswers(answers);
                                kvpssup::ClearCalls();
                                EXPECT_TRUE(PressCancel(s));
                                // Next, with the second option, until the run ends.
                                ASSERT_TRUE(WaitUntil(s, [&] {
                                    if (Offered(s, ID_WIZNEXT)) {
                                        Click(CurrentPage(s), setup::kProgressSecondOption);
                                        PressNext(s);
                                    }
                                    return Offered(s, ID_WIZFINISH);
                                }));
                            }),
                  1);
        EXPECT_EQ(ShownBoxes(),
                  (std::vector<std::pair<std::u16string, UINT>>{
                      {u"Do you cancel uninstalling?", UINT(MB_YESNO | MB_ICONEXCLAMATION)}}));
        std::vector<int32_t> ordinals = Ordinals();
        if (answer == IDYES) {
            EXPECT_EQ(status, u"Cancelled uninstalling the driver.");
            EXPECT_EQ(ordinals, std::vector<int32_t>{});
            EXPECT_TRUE(Exists(kProgram));
        } else {
            EXPECT_EQ(status, kCompleted);
            ASSERT_FALSE(ordinals.empty());
            EXPECT_EQ(ordinals.front(), 66);  // the driver kept, the run went on
        }
        EXPECT_FALSE(setup::RebootMarkerExists());
    }
}

// The port monitor still used by a printer of another driver: the question, then its removal
// with the used-monitor flags and its USB drivers, or the monitor kept.
TEST_F(UninstallEngine, AMonitorInUseAsksWhetherToDeleteIt) {
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        std::u16string question, status;
        EXPECT_EQ(Uninstall({{45, Result(0, 3008)}}, status,
                            [&](HWND s) {
                                question = AnswerQuestion(s, {{45, Result(1)}}, option);
                            }),
                  1);
        EXPECT_EQ(question,
                  u"The [XV20P Port]port monitor has been already used by other printer.\nDo you "
                  u"continue uninstalling?");
        EXPECT_EQ(status, kCompleted);
        std::vector<std::vector<std::u16string>> monitorCalls;
        for (const auto& call : kvpssup::RecordedCalls()) {
            if (call.ordinal == 45)
                monitorCalls.push_back({u"45", call.arguments.back().value_or(u"-")});
            if (call.ordinal == 43) monitorCalls.push_back({u"43"});
        }
        // Flags 0xD0001, then the question whether the monitor is still installed.
        const std::vector<std::vector<std::u16string>> removed = {{u"45", u"851969"}, {u"43"}};
        EXPECT_EQ(monitorCalls, option == 0 ? removed : std::vector<std::vector<std::u16string>>{});
    }
}

}  // namespace
}  // namespace setup_test
