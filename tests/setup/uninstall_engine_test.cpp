// The uninstall engine through the whole uninstall wizard, against the support library
// stand-in: the calls it records in order, what the sandbox holds afterwards (the status
// monitor's files, the reboot marker, the restart operations, the RunOnce entry), the
// questions while the driver is in use and the user's cancel.
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "engines/RebootMarker.h"
#include "resources/ResourceIds.h"
#include "resources/UninstallResources.h"
#include "uninstall_engine_fixture.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using kvpssup::Answer;

TEST_F(UninstallEngine, OneModelIsRemovedWithItsMonitorAndStatusMonitor) {
    std::u16string status;
    EXPECT_EQ(Uninstall({}, status), 1);
    EXPECT_EQ(status, kUninstallCompleted);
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
    EXPECT_FALSE(Exists(kStatusProgram));
    EXPECT_FALSE(Exists(kStatusProgramData));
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
         kUninstallCompleted,
         {80, 78, 78, 79, 79, 91, 12, 66, 1}},
        {"spooler restarted for the language monitor",
         3008,
         0,
         u"Must be restart print spooler service before uninstall[XV20P Language]language "
         u"monitor." +
             spooler,
         kUninstallCompleted,
         {80, 78, 78, 79, 79, 91, 12, 66, 1}},
        {"driver kept",
         3001,
         1,
         u"Must be restart print spooler service before uninstall [Brelk XV20P]driver." + spooler,
         kUninstallCompleted,
         {66, 1}},
        {"computer restarted", 0, 0, running, kUninstallCompleted, {4, 12, 66, 1}},
        {"run given up", 0, 1, running, kUninstallCancelled, {}},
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
            EXPECT_EQ(status, kUninstallCancelled);
            EXPECT_EQ(ordinals, std::vector<int32_t>{});
            EXPECT_TRUE(Exists(kStatusProgram));
        } else {
            EXPECT_EQ(status, kUninstallCompleted);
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
        EXPECT_EQ(status, kUninstallCompleted);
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

// The description with device metadata for the first model.
std::string WithMetadata() {
    std::string text = kUninstallDescription;
    const std::string after = "PrinterOptionUI=StatusMonitor\n";
    text.insert(text.find(after) + after.size(),
                "DeviceMetadata=Metadata\n"
                "[Metadata]\n"
                "DeviceMetadataPath=1:Meta\n"
                "DeviceMetadataFile=xv20p.devicemetadata-ms\n"
                "LocaleCode=en-US\n"
                "DeviceMetadataDependFiles=MetaFiles, 1:Meta\n"
                "[MetaFiles]\n"
                "xv20p.ico\n");
    return text;
}

// The device metadata goes last, when the system supports it and the entry names it; the
// uninstall never asks whether it is installed. A failure ends the run with its status.
TEST_F(UninstallEngine, DeviceMetadataIsRemovedWhenTheEntryNamesIt) {
    struct Case {
        const char* name;
        bool named;  // the entry names device metadata
        std::map<int32_t, Answer> answers;
        bool removed;  // SupRemoveMetadata called
        std::u16string status;
    };
    const Case cases[] = {
        {"no metadata support", true, {{92, Result(0)}}, false, kUninstallCompleted},
        {"none named", false, {{92, Result(1)}}, false, kUninstallCompleted},
        {"removed", true, {{92, Result(1)}}, true, kUninstallCompleted},
        {"not removed",
         true,
         {{92, Result(1)}, {95, Result(0)}},
         true,
         u"Can not be complated uninstalling devicemetadata.\nQuit setup."},
    };
    using A = std::vector<std::optional<std::u16string>>;
    const std::u16string files(u"xv20p.ico\0\0", 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Describe(c.named ? WithMetadata() : std::string(kUninstallDescription));
        PlaceStatusMonitor();
        std::u16string status;
        EXPECT_EQ(Uninstall(c.answers, status), 1);
        EXPECT_EQ(status, c.status);
        std::vector<int32_t> ordinals = Ordinals();
        EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 93), 0);
        std::vector<int32_t> last = {77, 92};
        if (c.removed) last.push_back(95);
        ASSERT_GE(ordinals.size(), last.size());
        EXPECT_EQ(std::vector<int32_t>(ordinals.end() - last.size(), ordinals.end()), last);
        const std::vector<A> removed = {{u"C:\\Disc\\Setup\\Meta\\", u"xv20p.devicemetadata-ms",
                                         u"en-US", u"C:\\Disc\\Setup\\Driver\\", files, u"4"}};
        EXPECT_EQ(ArgumentsOf(95), c.removed ? removed : std::vector<A>{});
        EXPECT_TRUE(ShownBoxes().empty());
        EXPECT_FALSE(setup::RebootMarkerExists());
    }
}

// The status monitor's program or data file in use while it is removed: the file is left for
// the restart, whichever way the removal went (the service released, or not, which deletes at
// once first); the run asks for the restart, and the simulated restart deletes the file.
TEST_F(UninstallEngine, AnOptionFileInUseIsDeletedAtTheRestart) {
    struct Case {
        const char* name;
        const WCHAR* locked;
        int32_t released;  // SupSetOptionService(service, 0)
    };
    const Case cases[] = {
        {"data file in use", kStatusProgramData, 1},
        {"program in use", kStatusProgram, 1},
        {"data file in use, service not released", kStatusProgramData, 0},
        {"program in use, service not released", kStatusProgram, 0},
    };
    const std::u16string marker(setup::RebootMarkerPath().GetString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceStatusMonitor();
        HANDLE inUse = CreateFileW(c.locked, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
        answers_.Queue({IDNO});
        std::u16string status;
        EXPECT_EQ(Uninstall({{77, Result(c.released)}}, status), 1);
        CloseHandle(inUse);
        EXPECT_EQ(status, kUninstallCompleted);
        EXPECT_EQ(ShownBoxes(), (std::vector<std::pair<std::u16string, UINT>>{
                                    {u"You need to reboot your computer to complete the "
                                     u"setup.\nDo you reboot now?",
                                     UINT(MB_YESNO | MB_ICONEXCLAMATION)}}));
        const std::vector<int32_t> ordinals = Ordinals();
        EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 4), 0);  // No: no restart asked
        EXPECT_TRUE(Exists(c.locked));
        EXPECT_EQ(Exists(kStatusProgram) + Exists(kStatusProgramData), 1);
        const auto pending = PendingRestartOperations();
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(lstrcmpiW(pending[0].source.c_str(), c.locked), 0);
        EXPECT_EQ(lstrcmpiW(pending[1].source.c_str(), marker.c_str()), 0);
        for (const auto& operation : pending) EXPECT_EQ(operation.target, u"");
        EXPECT_TRUE(setup::RebootMarkerExists());
        EXPECT_TRUE(SimulateRestart().empty());
        EXPECT_FALSE(Exists(c.locked));
        EXPECT_FALSE(setup::RebootMarkerExists());
        EXPECT_TRUE(PendingRestartOperations().empty());
    }
}

// Cancel confirmed while the status monitor is removed, its data file in use: the run finishes
// as cancelled before the device metadata, without the restart question or the marker, and the
// file still waits for the restart.
TEST_F(UninstallEngine, ACancelAfterAFileWasLeftForTheRestartAsksNoRestart) {
    HANDLE inUse = CreateFileW(kStatusProgramData, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    answers_.Queue({IDYES});
    std::u16string status;
    EXPECT_EQ(Uninstall({}, status,
                        [](HWND s) {
                            // The removal waits a second before it deletes the files.
                            ASSERT_TRUE(WaitUntil(s, [&] {
                                return ItemText(CurrentPage(s), setup::kProgressStatus) ==
                                       u"Uninstalling status monitor.";
                            }));
                            EXPECT_TRUE(PressCancel(s));
                        }),
              1);
    CloseHandle(inUse);
    EXPECT_EQ(status, kUninstallCancelled);
    EXPECT_EQ(ShownBoxes(),
              (std::vector<std::pair<std::u16string, UINT>>{
                  {u"Do you cancel uninstalling?", UINT(MB_YESNO | MB_ICONEXCLAMATION)}}));
    const std::vector<int32_t> ordinals = Ordinals();
    ASSERT_FALSE(ordinals.empty());
    EXPECT_EQ(ordinals.back(), 77);  // nothing after the status monitor's service
    EXPECT_FALSE(Exists(kStatusProgram));
    const auto pending = PendingRestartOperations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(lstrcmpiW(pending[0].source.c_str(), kStatusProgramData), 0);
    EXPECT_FALSE(setup::RebootMarkerExists());
    SimulateRestart();
    EXPECT_FALSE(Exists(kStatusProgramData));
}

// The status monitor's program gone from the system folder: its data file is deleted at once,
// and the service is not released, as nothing removed it.
TEST_F(UninstallEngine, AMissingProgramHasItsFilesDeletedAtOnce) {
    ASSERT_TRUE(DeleteFileW(kStatusProgram));
    std::u16string status;
    EXPECT_EQ(Uninstall({}, status), 1);
    EXPECT_EQ(status, kUninstallCompleted);
    EXPECT_TRUE(ArgumentsOf(77).empty());
    EXPECT_FALSE(Exists(kStatusProgramData));
    EXPECT_TRUE(PendingRestartOperations().empty());
    EXPECT_TRUE(ShownBoxes().empty());
}

// Both models name the same status monitor: removing the first leaves the program for the
// second, which is still installed; removing the second then takes it away.
TEST_F(UninstallEngine, AStatusMonitorSharedByTwoModelsGoesWithTheLast) {
    std::string description = kUninstallDescription;
    description += "PrinterOptionUI=StatusMonitor\n";  // the end of the second model's section
    Describe(description);
    for (const char16_t* model : {u"Brelk XV20P", u"Brelk XV10"}) {
        winplat::control::DriverRecord driver;
        driver.name = model;
        AddDriver(driver);
    }
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        kvpssup::ClearCalls();
        std::u16string status;
        EXPECT_EQ(RunUninstall(
                      [model](HWND s) {
                          PumpMessages(s);
                          ASSERT_TRUE(PressNext(s));
                          PumpMessages(s);
                          Click(CurrentPage(s), setup::kShowAllModels);
                          Choose(CurrentPage(s), setup::kUninstallModelList, model);
                          ASSERT_TRUE(PressNext(s));
                          PumpMessages(s);
                          kvpssup::ClearCalls();
                      },
                      status),
                  1);
        EXPECT_EQ(status, kUninstallCompleted);
        const bool last = model == 1;
        EXPECT_EQ(Drivers().size(), last ? 0u : 1u);
        EXPECT_EQ(ArgumentsOf(77).size(), last ? 1u : 0u);
        EXPECT_EQ(Exists(kStatusProgram), !last);
        EXPECT_EQ(Exists(kStatusProgramData), !last);
    }
}

// Delete-all mode with every driver removal failing: each model still goes through every step,
// its package removed too, but the run ends on the last status, without the completion, the
// restart question or the marker, although a status monitor file waits for the restart.
TEST_F(UninstallEngine, DeleteAllGoesOnAfterAFailureAndEndsWithoutCompletion) {
    HANDLE inUse = CreateFileW(kStatusProgramData, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    std::u16string status;
    EXPECT_EQ(Uninstall({{12, Result(2)}}, status, nullptr,
                        [](HWND page) { Click(page, setup::kDeleteAllModels); }),
              1);
    CloseHandle(inUse);
    EXPECT_EQ(status, u"Uninstalling [Brelk XV10]driver.");
    std::vector<int32_t> ordinals = Ordinals();
    ordinals.erase(ordinals.begin(), std::find(ordinals.begin(), ordinals.end(), 12));
    // The first model: its driver, package, the OS, its monitor and USB drivers, its status
    // monitor's service, the metadata question; the second model: the same without monitor and
    // status monitor.
    EXPECT_EQ(ordinals, (std::vector<int32_t>{12, 75, 1, 13, 45, 43, 13, 77, 92, 12, 75, 1, 92}));
    EXPECT_EQ(PendingRestartOperations().size(), 1u);
    EXPECT_FALSE(setup::RebootMarkerExists());
    EXPECT_TRUE(ShownBoxes().empty());
}

// Cancel pressed while the run stands in a step (the support library holds the call the run
// makes there) and confirmed: what the run has removed, what stays, and the text it ends with.
// Neither the driver's step nor the port monitor's asks for a request of its own, so a Cancel
// pressed there is taken when the status monitor's removal starts; in delete-all mode, one
// pressed at the end of a model is taken at the next model's driver.
TEST_F(UninstallEngine, ACancelInEachStepEndsTheRunWhereItIsTaken) {
    struct Case {
        const char* name;
        bool deleteAll;
        int32_t held;  // the call the run stands in when Cancel is pressed
        std::map<int32_t, Answer> answers;
        std::vector<std::u16string> driversRemoved;  // SupRemoveDriver's models
        int monitorsRemoved;                         // SupRemovePortMonitor
        bool statusMonitorRemoved;                   // its service released, its files gone
    };
    const std::vector<std::u16string> first = {u"Brelk XV20P"};
    const Case cases[] = {
        {"in the driver step", false, 12, {}, first, 1, false},
        {"in the port monitor step", false, 45, {}, first, 1, false},
        {"in the status monitor step", false, 77, {}, first, 1, true},
        {"in the device metadata step", false, 92, {{92, Result(1)}}, first, 1, true},
        {"at the end of the first model, delete-all", true, 92, {}, first, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Describe(WithMetadata());
        PlaceStatusMonitor();
        answers_.Queue({IDYES});
        kvpssup::HoldCalls(c.held);
        std::u16string status;
        EXPECT_EQ(Uninstall(
                      c.answers, status,
                      [&](HWND s) {
                          EXPECT_TRUE(WaitUntil(s, [&] {
                              const std::vector<int32_t> made = Ordinals();
                              return std::count(made.begin(), made.end(), c.held) > 0;
                          }));
                          EXPECT_TRUE(PressCancel(s));
                          kvpssup::HoldCalls(std::nullopt);
                      },
                      [&](HWND page) {
                          if (c.deleteAll) Click(page, setup::kDeleteAllModels);
                      }),
                  1);
        kvpssup::HoldCalls(std::nullopt);
        EXPECT_EQ(status, kUninstallCancelled);
        EXPECT_EQ(ShownBoxes(),
                  (std::vector<std::pair<std::u16string, UINT>>{
                      {u"Do you cancel uninstalling?", UINT(MB_YESNO | MB_ICONEXCLAMATION)}}));
        std::vector<std::u16string> drivers;
        for (const auto& arguments : ArgumentsOf(12)) drivers.push_back(arguments[0].value_or(u""));
        EXPECT_EQ(drivers, c.driversRemoved);
        SCOPED_TRACE(testing::PrintToString(Ordinals()));
        EXPECT_EQ(static_cast<int>(ArgumentsOf(45).size()), c.monitorsRemoved);
        EXPECT_EQ(ArgumentsOf(77).empty(), !c.statusMonitorRemoved);
        EXPECT_EQ(Exists(kStatusProgramData), !c.statusMonitorRemoved);
        EXPECT_TRUE(ArgumentsOf(95).empty());  // the metadata stays
        EXPECT_FALSE(setup::RebootMarkerExists());
    }
}

// The status monitor's program: one no longer in the system folder is no error; one that is
// there and cannot be started, or that reports a failure when run with "-remove", fails the
// step, which shows its text and ends the run before the device metadata. Its files go all the
// same.
TEST_F(UninstallEngine, AStatusMonitorThatCannotBeRemovedEndsTheRun) {
    const std::u16string failed = u"Can not be complated uninstalling status monitor.\nQuit setup.";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::u16string status;
    };
    const Case cases[] = {
        {"removed", [] {}, kUninstallCompleted},
        {"no longer there", [] { DeleteFileW(kStatusProgram); }, kUninstallCompleted},
        {"reports a failure",
         [this] {
             std::ofstream(disc_.HostPath(u"C:\\Temp\\option_remove.txt"), std::ios::binary) << "2";
         },
         failed},
        {"cannot be started",
         [this] {
             std::ofstream(disc_.HostPath(kStatusProgram), std::ios::binary) << "not a program";
         },
         failed},
    };
    CreateDirectoryW(u"C:\\Temp", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceStatusMonitor();
        DeleteFileW(u"C:\\Temp\\option_remove.txt");
        c.make();
        std::u16string status;
        EXPECT_EQ(Uninstall({{92, Result(1)}}, status), 1);
        EXPECT_EQ(status, c.status);
        const std::vector<int32_t> ordinals = Ordinals();
        EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 92), c.status == failed ? 0 : 1);
        EXPECT_FALSE(Exists(kStatusProgram));
        EXPECT_FALSE(Exists(kStatusProgramData));
        EXPECT_TRUE(ShownBoxes().empty());
    }
    DeleteFileW(u"C:\\Temp\\option_remove.txt");
}

}  // namespace
}  // namespace setup_test
