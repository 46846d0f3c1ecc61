// The install engine through the whole install wizard, against the support
// library stand-in: the calls it records in order, the files in the sandbox
// (option programs, the reboot marker, the operations left for the restart),
// the questions and the status texts; and the option program installer's
// version rules, locked files and staging on its own.
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>

#include <winplat/control/spooler.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engines/InstallEngine.h"
#include "engines/OptionInstaller.h"
#include "install_fixture.h"
#include "resources/ResourceIds.h"

namespace setup_test {
namespace {

using namespace winplat::control;
using kvpssup::Answer;

constexpr WCHAR kSystem[] = u"C:\\Windows\\System32";
constexpr WCHAR kDriverFolder[] = u"C:\\Disc\\Setup\\Driver";

void Rename(const std::u16string& from, const std::u16string& to) {
    ASSERT_TRUE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
}

Answer Result(int32_t result) {
    Answer answer;
    answer.result = result;
    return answer;
}

// Scripts the support library, with the steps that it would do for real answered as a success
// unless the test says otherwise: registering the option service (the probe program registers
// none), staging the driver package and updating the device driver (the test disc holds no real
// INF). The stand-in's own tests cover that work.
void ScriptAnswers(std::map<int32_t, Answer> answers) {
    answers.try_emplace(77, Result(1));
    answers.try_emplace(74, Result(1));
    answers.try_emplace(26, Result(1));
    kvpssup::SetAnswers(answers);
}

class InstallEngine : public InstallTest {
  protected:
    void SetUp() override {
        InstallTest::SetUp();
        Describe(kInstallDescription);
        InstallModule(XV20P_MODULE_DIR "/OptionProbe2.exe", kDriverFolder);
        Rename(u"C:\\Disc\\Setup\\Driver\\OptionProbe2.exe",
               u"C:\\Disc\\Setup\\Driver\\xv20pmon.exe");
        disc_.Write(u"Driver\\xv20pmon.dat", "monitor data");
        ScriptAnswers({});
    }

    std::string HostText(const std::u16string& path) {
        std::ifstream in(disc_.HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::u16string Marker() {
        WCHAR folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        return std::u16string(folder) + u"KVSETUP.rbt";
    }
    static bool Exists(const std::u16string& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Walks the install pages to Finish with the first model.
    static void WalkToFinish(HWND s) {
        for (int i = 0; i < 3; ++i) {
            PumpMessages(s);
            ASSERT_TRUE(PressNext(s)) << i;
        }
        PumpMessages(s);
        EXPECT_TRUE(PressFinish(s));
    }
    // Runs the wizard: the pages walked to Finish, then the progress sheet until
    // Finish is offered, where the last status is read and Finish pressed.
    // `during` acts on the progress sheet first.
    int Install(std::u16string& status, ModalScript during = nullptr) {
        ExpectModal(ModalKind::kWizard, kInstallTitle, &WalkToFinish);
        ExpectModal(ModalKind::kWizard, kInstallTitle, [&status, during](HWND s) {
            if (during) during(s);
            ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZFINISH); }));
            status = ItemText(CurrentPage(s), setup::kProgressStatus);
            EXPECT_TRUE(PressFinish(s));
        });
        setup::CIWzMain controller;
        return setup::RunInstallWizard(controller, nullptr);
    }
};

constexpr UINT kYesNo = MB_YESNO | MB_ICONEXCLAMATION;
const std::u16string kAskReboot =
    u"You need to reboot your computer to "
    u"complete the setup.\nDo you reboot now?";
const std::u16string kAskCancel = u"Do you cancel installing the driver?";
const std::u16string kCompleted =
    u"Completed installing the driver.\nYou must "
    u"reboot your computer before uninstall the "
    u"driver.";

// A printer already connected, device metadata to install, a status monitor not
// yet installed.
TEST_F(InstallEngine, AConnectedPrinterIsUpdatedAtOnce) {
    ScriptAnswers({{92, Result(1)}, {93, Result(0)}, {27, Result(1)}});
    answers_.Queue({IDNO});
    std::u16string status;
    EXPECT_EQ(Install(status), 1);
    EXPECT_EQ(status, kCompleted);
    std::vector<int32_t> pages = {3, 1};
    std::vector<int32_t> steps = {92, 93, 94, 77, 72, 27, 26};
    pages.insert(pages.end(), steps.begin(), steps.end());
    auto calls = kvpssup::RecordedCalls();
    std::vector<int32_t> ordinals;
    for (const auto& call : calls) ordinals.push_back(call.ordinal);
    EXPECT_EQ(ordinals, pages);
    using A = std::optional<std::u16string>;
    auto call = [&](int32_t ordinal) {
        for (const auto& c : calls)
            if (c.ordinal == ordinal) return c.arguments;
        return std::vector<A>{};
    };
    EXPECT_EQ(call(94), (std::vector<A>{u"C:\\Disc\\Setup\\Meta\\", u"xv20p.devicemetadata-ms",
                                        u"en-US", u"C:\\Disc\\Setup\\Driver\\",
                                        std::u16string(1, u'\0'), u"8", u"buffer"}));
    EXPECT_EQ(call(77), (std::vector<A>{u"XV20PStatus", u"1"}));
    EXPECT_EQ(call(26), (std::vector<A>{u"C:\\Disc\\Setup\\Driver\\XV20P.inf",
                                        u"USBPRINT\\BrelkXV20P", u"buffer"}));
    EXPECT_EQ(call(27), (std::vector<A>{std::nullopt, u"USBPRINT\\BrelkXV20P", std::nullopt}));
    // The program was copied with its file, run from the system folder, and
    // waited for.
    EXPECT_TRUE(Exists(u"C:\\Windows\\System32\\xv20pmon.dat"));
    EXPECT_EQ(HostText(u"C:\\Temp\\option_runs.txt"),
              "C:\\Windows\\System32\\xv20pmon.exe -install\nC:\\Windows\\System32\n");
    // The metadata asked for a restart: the marker is made and deleted at the
    // restart.
    EXPECT_TRUE(Exists(Marker()));
    auto pending = PendingRestartOperations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(lstrcmpiW(pending[0].source.c_str(), Marker().c_str()), 0);
    EXPECT_EQ(pending[0].target, u"");
    EXPECT_EQ(ShownBoxes(), (std::vector<std::pair<std::u16string, UINT>>{{kAskReboot, kYesNo}}));
}

TEST_F(InstallEngine, ALeftoverMarkerOnlyOffersTheRestart) {
    for (int answer : {IDNO, IDYES}) {
        CloseHandle(CreateFileW(Marker().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        answers_.Queue({answer});
        setup::CIWzMain controller;
        EXPECT_EQ(setup::RunInstallWizard(controller, nullptr), 0);
        EXPECT_EQ(ShownBoxes(),
                  (std::vector<std::pair<std::u16string, UINT>>{
                      {u"In order to run it, you need to reboot your computer.\nDo you "
                       u"reboot now?",
                       UINT(MB_YESNO | MB_ICONHAND)}}));
        std::vector<int32_t> restart =
            answer == IDYES ? std::vector<int32_t>{4} : std::vector<int32_t>{};
        EXPECT_EQ(TakeOrdinals(), restart);
        EXPECT_FALSE(PendingRestartOperations().empty());
        SimulateRestart();
    }
}

// The printer is not connected: the package is staged, and the user cancels the
// wait.
TEST_F(InstallEngine, CancelWhileWaitingForThePrinterRemovesTheStagedPackage) {
    ScriptAnswers({{92, Result(0)}, {27, Result(0)}});
    answers_.Queue({IDNO, IDYES});
    std::u16string status;
    EXPECT_EQ(Install(status,
                      [](HWND s) {
                          ASSERT_TRUE(WaitUntil(s, [&] {
                              return ItemText(CurrentPage(s), setup::kProgressStatus)
                                         .rfind(u"Turn on the printer", 0) == 0;
                          }));
                          EXPECT_TRUE(PressCancel(s));  // answered No: the wait goes on
                          ASSERT_TRUE(WaitUntil(
                              s, [&] { return TakeShownMessages().size() > 0; },
                              std::chrono::minutes(1)));
                          EXPECT_TRUE(PressCancel(s));  // answered Yes
                      }),
              1);
    EXPECT_EQ(status, u"Cancelled installing the driver.");
    auto ordinals = TakeOrdinals();
    ASSERT_GE(ordinals.size(), 2u);
    EXPECT_EQ(ordinals.back(), 75);
    EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 74), 1);
    EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 26), 0);
    EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 4), 0);
    EXPECT_FALSE(Exists(Marker()));
}

// The printer is not connected and the person's script ends while the page waits for it: the
// sheet is closed for it, which cancels the run (with no question once the sheet is gone: nobody
// is left to answer one), removes the staged package and lets the wizard return.
TEST_F(InstallEngine, ASheetClosedWhileWaitingForThePrinterEndsTheRun) {
    ScriptAnswers({{92, Result(0)}, {27, Result(0)}});
    answers_.Queue({IDYES});  // a run that asked would end too
    ExpectModal(ModalKind::kWizard, kInstallTitle, &WalkToFinish);
    ExpectModal(ModalKind::kWizard, kInstallTitle, [](HWND s) {
        ASSERT_TRUE(WaitUntil(s, [&] {
            return ItemText(CurrentPage(s), setup::kProgressStatus)
                       .rfind(u"Turn on the printer", 0) == 0;
        }));
    });
    setup::CIWzMain controller;
    EXPECT_EQ(setup::RunInstallWizard(controller, nullptr), 1);
    EXPECT_EQ(controller.cancelFlag, 1);
    // The sheet raises the cancel request a moment before it is gone, so a worker that checks
    // in between may still ask once; it never asks more.
    const auto boxes = ShownBoxes();
    EXPECT_LE(boxes.size(), 1u);
    for (const auto& box : boxes) EXPECT_EQ(box.first, u"Do you cancel installing the driver?");
    const std::vector<int32_t> ordinals = TakeOrdinals();
    ASSERT_FALSE(ordinals.empty());
    EXPECT_EQ(ordinals.back(), 75);
    EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 74), 1);
    EXPECT_EQ(scene_.Failures(),
              std::vector<std::string>{"script for wizard Brelk XV20P PrinterDriver Installer "
                                       "ended without closing it"});
    EXPECT_FALSE(Exists(Marker()));
}

// Cancel pressed while the run stands in a step (the support library holds the call the run
// makes there) and confirmed: what the run has installed and the text it ends with. The request
// is taken at the next check: the metadata step's before it installs, the status monitor step's
// at its start and after its printer program, so the driver package is never staged.
TEST_F(InstallEngine, ACancelInEachStepEndsTheRunWhereItIsTaken) {
    struct Case {
        const char* name;
        int32_t held;  // the call the run stands in when Cancel is pressed
        bool metadataInstalled;
        bool statusMonitorInstalled;
    };
    const Case cases[] = {
        {"asking whether the system has device metadata", 92, false, false},
        {"installing the device metadata", 94, true, false},
        {"setting the status monitor up", 72, true, true},
    };
    const std::u16string program = u"C:\\Windows\\System32\\xv20pmon.exe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(program.c_str());
        ScriptAnswers({{92, Result(1)}, {93, Result(0)}, {27, Result(0)}});
        answers_.Queue({IDYES});
        kvpssup::HoldCalls(c.held);
        std::u16string status;
        EXPECT_EQ(Install(status,
                          [&](HWND s) {
                              EXPECT_TRUE(WaitUntil(s, [&] {
                                  const auto calls = kvpssup::RecordedCalls();
                                  return std::any_of(
                                      calls.begin(), calls.end(),
                                      [&](const auto& call) { return call.ordinal == c.held; });
                              }));
                              EXPECT_TRUE(PressCancel(s));
                              kvpssup::HoldCalls(std::nullopt);
                          }),
                  1);
        kvpssup::HoldCalls(std::nullopt);
        EXPECT_EQ(status, u"Cancelled installing the driver.");
        EXPECT_EQ(ShownBoxes(),
                  (std::vector<std::pair<std::u16string, UINT>>{{kAskCancel, kYesNo}}));
        const std::vector<int32_t> ordinals = TakeOrdinals();
        EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 94), c.metadataInstalled ? 1 : 0);
        EXPECT_EQ(Exists(program), c.statusMonitorInstalled);
        for (int32_t ordinal : {74, 75, 26})  // no package staged, removed or installed
            EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), ordinal), 0) << ordinal;
        EXPECT_FALSE(Exists(Marker()));
    }
}

TEST_F(InstallEngine, FailuresEndTheRunWithTheirStatus) {
    struct Case {
        const char* name;
        std::map<int32_t, Answer> answers;
        const char16_t* status;
    };
    const Case cases[] = {
        {"metadata not installed",
         {{92, Result(1)}, {93, Result(0)}, {94, Result(0)}},
         u"Failed installing devicemetadata."},
        {"package not staged",
         {{92, Result(0)}, {27, Result(0)}, {74, Result(0)}},
         u"Failed Plug and Play install."},
        {"update refused",
         {{92, Result(0)}, {27, Result(1)}, {26, Result(0)}},
         u"Failed Plug and Play install."},
        {"service not set up",
         {{92, Result(0)}, {77, Result(0)}},
         u"Failed installing status monitor.\nQuit setup."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptAnswers(c.answers);
        std::u16string status;
        EXPECT_EQ(Install(status), 1);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(ShownBoxes().empty());  // no restart question after a failure
        EXPECT_FALSE(Exists(Marker()));
    }
}

// The update asks for a restart: its status waits for Next before the run
// completes.
TEST_F(InstallEngine, AnUpdateThatNeedsARestartWaitsForNext) {
    Answer update = Result(1);
    update.out = 1;
    ScriptAnswers({{92, Result(0)}, {27, Result(1)}, {26, update}});
    answers_.Queue({IDYES});
    std::u16string status;
    EXPECT_EQ(Install(status,
                      [](HWND s) {
                          ASSERT_TRUE(WaitUntil(s, [&] { return Offered(s, ID_WIZNEXT); }));
                          EXPECT_EQ(ItemText(CurrentPage(s), setup::kProgressStatus),
                                    u"Do not use the updated monitor untill reboot your "
                                    u"computer.\nPlease reboot your computer, or use the other "
                                    u"port.");
                          // A press before the worker waits is pressed again, as a person
                          // would.
                          EXPECT_TRUE(WaitUntil(s, [&] {
                              if (Offered(s, ID_WIZNEXT)) PressNext(s);
                              return Offered(s, ID_WIZFINISH);
                          }));
                      }),
              1);
    EXPECT_EQ(status, kCompleted);
    EXPECT_EQ(TakeOrdinals().back(), 4);  // Yes restarts
    EXPECT_TRUE(Exists(Marker()));
}

// The option program installer on its own: which installed copies are replaced.
TEST_F(InstallEngine, OptionProgramsAreCopiedWhenMissingOrOlder) {
    struct Case {
        const char* name;
        const char* source;     // OptionProbe1 / OptionProbe2
        const char* installed;  // or none
        int compare;            // installed against source
        int expectVersion;      // of the installed copy afterwards
    };
    const Case cases[] = {
        {"missing", "OptionProbe1", nullptr, -1, 1},
        {"older", "OptionProbe2", "OptionProbe1", -1, 2},
        {"equal", "OptionProbe1", "OptionProbe1", 0, 1},
        {"newer", "OptionProbe1", "OptionProbe2", 1, 2},
    };
    setup::CPrgSheet sheet(kInstallTitle, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFileAttributesW(u"C:\\Windows\\System32\\mon.exe", FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(u"C:\\Windows\\System32\\mon.exe");
        CreateDirectoryW(u"C:\\Source", nullptr);
        DeleteFileW(u"C:\\Source\\mon.exe");
        Rename(InstallModule(XV20P_MODULE_DIR "/" + std::string(c.source) + ".exe", u"C:\\Source")
                   .c_str(),
               u"C:\\Source\\mon.exe");
        if (c.installed) {
            Rename(InstallModule(XV20P_MODULE_DIR "/" + std::string(c.installed) + ".exe", kSystem)
                       .c_str(),
                   u"C:\\Windows\\System32\\mon.exe");
            SetFileAttributesW(u"C:\\Windows\\System32\\mon.exe", FILE_ATTRIBUTE_READONLY);
        }
        EXPECT_EQ(
            setup::CompareProductVersion(u"C:\\Windows\\System32\\mon.exe", u"C:\\Source\\mon.exe"),
            c.compare);
        EXPECT_EQ(
            setup::InstallOptionUi(sheet, u"Svc", u"C:\\Source\\", kSystem, u"mon.exe", u"\0"), 1);
        DWORD ignored = 0;
        std::vector<BYTE> block(
            GetFileVersionInfoSizeW(u"C:\\Windows\\System32\\mon.exe", &ignored));
        ASSERT_FALSE(block.empty());
        ASSERT_TRUE(GetFileVersionInfoW(u"C:\\Windows\\System32\\mon.exe", 0,
                                        static_cast<DWORD>(block.size()), block.data()));
        void* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &fixed, &length));
        EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(fixed)->dwProductVersionMS >> 16,
                  DWORD(c.expectVersion));
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(InstallEngine, ProductVersionRules) {
    disc_.Write(u"plain.txt", "no version");
    const std::u16string v1 = InstallModule(XV20P_MODULE_DIR "/OptionProbe1.exe", u"C:\\V");
    const std::u16string v2 = InstallModule(XV20P_MODULE_DIR "/OptionProbe2.exe", u"C:\\V");
    const std::u16string plain = u"C:\\Disc\\Setup\\plain.txt";
    const std::u16string missing = u"C:\\V\\missing.exe";
    struct Case {
        const std::u16string& first;
        const std::u16string& second;
        int result;
    };
    const Case cases[] = {{missing, v1, -1}, {v1, missing, 1}, {missing, missing, -1},
                          {plain, v1, -1},   {v1, plain, 1},   {plain, plain, -1},
                          {v1, v1, 0},       {v1, v2, -1},     {v2, v1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(setup::CompareProductVersion(c.first.c_str(), c.second.c_str()), c.result)
            << std::string(c.first.begin(), c.first.end()) << " "
            << std::string(c.second.begin(), c.second.end());
}

// A program in use cannot be overwritten: after OK to question 432 it is
// replaced at the restart from a copy staged beside it; Cancel fails the
// program.
TEST_F(InstallEngine, AProgramInUseIsReplacedAtTheRestart) {
    setup::CPrgSheet sheet(kInstallTitle, nullptr);
    const std::u16string target = u"C:\\Windows\\System32\\xv20pmon.exe";
    Rename(InstallModule(XV20P_MODULE_DIR "/OptionProbe1.exe", kSystem).c_str(), target.c_str());
    HANDLE running = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    answers_.Queue({IDCANCEL});
    EXPECT_EQ(setup::InstallOptionUi(sheet, u"Svc", u"C:\\Disc\\Setup\\Driver\\", kSystem,
                                     u"xv20pmon.exe", u"\0"),
              0);
    EXPECT_EQ(sheet.rebootFlag, 0);
    EXPECT_TRUE(PendingRestartOperations().empty());
    answers_.Queue({IDOK});
    CloseHandle(running);
    running = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(setup::InstallOptionUi(sheet, u"Svc", u"C:\\Disc\\Setup\\Driver\\", kSystem,
                                     u"xv20pmon.exe", u"\0"),
              1);
    CloseHandle(running);
    EXPECT_EQ(sheet.rebootFlag, 1);
    const std::u16string question =
        u"Service is running with old file.\nContinue with rebooting your "
        u"computer, and service "
        u"will be able to run with new file.";
    const UINT style = MB_OKCANCEL | MB_ICONEXCLAMATION;
    EXPECT_EQ(ShownBoxes(),
              (std::vector<std::pair<std::u16string, UINT>>{{question, style}, {question, style}}));
    auto pending = PendingRestartOperations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].target, target);
    EXPECT_TRUE(pending[0].replaceExisting);
    EXPECT_EQ(lstrcmpiW(pending[0].source.substr(0, 20).c_str(), u"C:\\Windows\\System32\\"),
              0);  // staged beside the target
    SimulateRestart();
    EXPECT_EQ(
        setup::CompareProductVersion(target.c_str(), u"C:\\Disc\\Setup\\Driver\\xv20pmon.exe"), 0);
}

// The first model's package, which the support library installs for real: its INF and driver
// file beside the status monitor on the disc.
constexpr char kPackageInf[] =
    "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n"
    "[Manufacturer]\nBrelk=Brelk.Models\n"
    "[Brelk.Models]\nBrelk XV20P=XV20P.Install,USBPRINT\\BrelkXV20P\n"
    "[XV20P.Install]\nDriverFile=xv20p.dll\n";
const kvpssup::Device kPrinter = {u"USBPRINT\\BrelkXV20P", u"USB\\VID_1A2B&PID_0417\\USB001",
                                  u"USB001"};
const std::u16string kConnectPrinter =
    u"Turn on the printer, and connect the printer and computer via USB cable.\nProceed to the "
    u"next after connected the printer.";

// The install engine with the support library doing its own work: the package is staged and
// installed into the sandbox's spooler, only the probe program's service (which it does not
// register) and the device metadata (none on this system) are answered.
class InstallPackage : public InstallEngine {
  protected:
    void SetUp() override {
        InstallEngine::SetUp();
        disc_.Write(u"Driver\\XV20P.inf", kPackageInf);
        disc_.Write(u"Driver\\xv20p.dll", "driver");
        kvpssup::SetAnswers({{77, Result(1)}, {92, Result(0)}});
    }
    static void Connect(bool connected) {
        kvpssup::Machine machine = kvpssup::CurrentMachine();
        machine.connected.clear();
        if (connected) machine.connected.push_back(kPrinter);
        kvpssup::SetMachine(machine);
    }
    // Connects the printer once the page asks for it.
    static void ConnectWhenAsked(HWND s) {
        ASSERT_TRUE(WaitUntil(s, [&] {
            return ItemText(CurrentPage(s), setup::kProgressStatus) == kConnectPrinter;
        }));
        Connect(true);
    }
    // The description on XP64, which does not stage packages, without a catalogue.
    void DescribeWithoutStaging() {
        kvpssup::Machine machine = kvpssup::CurrentMachine();
        machine.osCode = 0x0800;
        kvpssup::SetMachine(machine);
        std::string description = kInstallDescription;
        description.replace(description.find("OS1=Win1064"), 11, "OS1=XP64");
        description.erase(description.find("CatalogFile=xv20p.cat\n"), 22);
        Describe(description);
    }
    // The printer the install made, with its driver and device entry.
    static void ExpectInstalled() {
        EXPECT_EQ(Printers(),
                  (std::vector<PrinterSummary>{{u"Brelk XV20P", u"USB001", u"Brelk XV20P"}}));
        ASSERT_EQ(Drivers().size(), 1u);
        EXPECT_EQ(Drivers()[0].driverPath,
                  u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\xv20p.dll");
        EXPECT_TRUE(Exists(Drivers()[0].driverPath));
        EXPECT_EQ(kvpssup::CurrentMachine().deviceEntries, std::vector<kvpssup::Device>{kPrinter});
        EXPECT_EQ(kvpssup::CurrentMachine().stagedPackages,
                  std::vector<std::u16string>{u"XV20P.inf"});
    }
};

// Not connected at first, with a catalogue: the package is staged, and the printer, once
// connected, is installed from it without an update of its driver.
TEST_F(InstallPackage, WithStagingThePrinterIsInstalledFromThePackageOnceConnected) {
    Connect(false);
    std::u16string status;
    EXPECT_EQ(Install(status, &ConnectWhenAsked), 1);
    EXPECT_EQ(status, kCompleted);
    const std::vector<int32_t> ordinals = TakeOrdinals();
    // The metadata question, the status monitor, the printer looked for, the package staged,
    // then the printer looked for with its model until it is there.
    const std::vector<int32_t> start = {3, 1, 92, 77, 72, 27, 74, 27};
    ASSERT_GE(ordinals.size(), start.size());
    EXPECT_EQ(std::vector<int32_t>(ordinals.begin(), ordinals.begin() + start.size()), start);
    EXPECT_TRUE(std::all_of(ordinals.begin() + start.size(), ordinals.end(),
                            [](int32_t ordinal) { return ordinal == 27; }));
    ExpectInstalled();
    EXPECT_TRUE(ShownBoxes().empty());
    EXPECT_FALSE(Exists(Marker()));
}

// Not connected, on a system that does not stage packages and without a catalogue: the page
// waits for the printer, and then its driver is updated.
TEST_F(InstallPackage, WithoutStagingTheDriverIsUpdatedOnceThePrinterIsConnected) {
    DescribeWithoutStaging();
    Connect(false);
    std::u16string status;
    EXPECT_EQ(Install(status, &ConnectWhenAsked), 1);
    EXPECT_EQ(status, kCompleted);
    std::vector<int32_t> ordinals = TakeOrdinals();
    EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), 74), 0);
    ASSERT_GE(ordinals.size(), 2u);
    EXPECT_EQ(ordinals.back(), 26);
    using A = std::optional<std::u16string>;
    for (const auto& call : kvpssup::RecordedCalls()) {
        if (call.ordinal == 27) {
            EXPECT_EQ(call.arguments,
                      (std::vector<A>{std::nullopt, u"USBPRINT\\BrelkXV20P", std::nullopt}));
        }
    }
    ExpectInstalled();
}

// The same model installed again over the first install: the installed status monitor of the
// same version is not copied again but run again, and the printer stays the one it was.
TEST_F(InstallPackage, ASecondInstallOverTheFirstKeepsWhatIsInPlace) {
    Connect(true);
    const std::u16string program = u"C:\\Windows\\System32\\xv20pmon.exe";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::u16string status;
        EXPECT_EQ(Install(status), 1);
        EXPECT_EQ(status, kCompleted);
        EXPECT_EQ(TakeOrdinals(), (std::vector<int32_t>{3, 1, 92, 77, 72, 27, 26}));
        ExpectInstalled();
        // A copy over it would have cleared the attribute.
        EXPECT_EQ(GetFileAttributesW(program.c_str()) & FILE_ATTRIBUTE_READONLY,
                  run == 0 ? 0u : DWORD(FILE_ATTRIBUTE_READONLY));
        SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    const std::string once =
        "C:\\Windows\\System32\\xv20pmon.exe -install\nC:\\Windows\\System32\n";
    EXPECT_EQ(HostText(u"C:\\Temp\\option_runs.txt"), once + once);
    EXPECT_TRUE(ShownBoxes().empty());
}

// Cancel confirmed while the page waits for the printer without staging: the run finishes as
// cancelled, and there is no package to remove.
TEST_F(InstallPackage, CancelWhileWaitingWithoutStagingRemovesNothing) {
    DescribeWithoutStaging();
    Connect(false);
    answers_.Queue({IDYES});
    std::u16string status;
    EXPECT_EQ(Install(status,
                      [](HWND s) {
                          ASSERT_TRUE(WaitUntil(s, [&] {
                              return ItemText(CurrentPage(s), setup::kProgressStatus) ==
                                     kConnectPrinter;
                          }));
                          EXPECT_TRUE(PressCancel(s));
                      }),
              1);
    EXPECT_EQ(status, u"Cancelled installing the driver.");
    EXPECT_EQ(ShownBoxes(), (std::vector<std::pair<std::u16string, UINT>>{{kAskCancel, kYesNo}}));
    const std::vector<int32_t> ordinals = TakeOrdinals();
    for (int32_t ordinal : {74, 75, 26, 4})
        EXPECT_EQ(std::count(ordinals.begin(), ordinals.end(), ordinal), 0) << ordinal;
    EXPECT_TRUE(Printers().empty());
    EXPECT_TRUE(kvpssup::CurrentMachine().stagedPackages.empty());
    EXPECT_FALSE(Exists(Marker()));
}

}  // namespace
}  // namespace setup_test
