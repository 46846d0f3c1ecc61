// The package the way a user goes: from the package folder in a fresh sandbox, Setup.exe
// installs the printer with a scripted person in the wizard, the print host prints a card on
// it as installed, Delete.exe removes the model again, and then printing fails with a clear
// message. On 64-bit Windows the launchers run the wizard in the wizard host's process, on
// 32-bit Windows in their own.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winspool.h>

#include <SupportLibraryControl.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sanitizers.h"

namespace {

namespace fs = std::filesystem;
using namespace winplat::control;

constexpr WCHAR kPrinter[] = u"Brelk XV20P";
// The package folder; its name has a blank, as a folder a user copies a disc into may have.
constexpr char16_t kPackage[] = u"C:\\Brelk Package";

// What a person does in the install and the uninstall wizard, as the README gives it.
constexpr char kInstallScript[] = XV20P_SOURCE_DIR "/scripts/setup-person.txt";
constexpr char kUninstallScript[] = XV20P_SOURCE_DIR "/scripts/delete-person.txt";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool PrinterInstalled() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, nullptr)) return false;
    ClosePrinter(printer);
    return true;
}

// Whether a process runs the program at a host path (the wizard host, which a launcher starts
// without waiting for it).
std::vector<pid_t> ProcessesOf(const fs::path& program) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(entry.path() / "exe", linkError) == program)
            found.push_back(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
    }
    return found;
}
bool Running(const fs::path& program) {
    return !ProcessesOf(program).empty();
}

class Package : public ::testing::TestWithParam<bool> {
  protected:
    Sandbox box;
    std::string log = box.HostPath(u"C:\\Temp\\messages.log");

    void SetUp() override {
        fs::create_directories(box.HostPath(u"C:\\Temp"));
        fs::copy(XV20P_PACKAGE_DIR, box.HostPath(kPackage), fs::copy_options::recursive);
        setenv("WINPLAT_MESSAGE_LOG", log.c_str(), 1);
        // The printer is connected by USB; the computer runs the 64-bit or the 32-bit Windows 10.
        kvpssup::Machine machine;
        machine.osCode = InProcess() ? 0x1700 : 0x1800;
        machine.connected = {
            {u"USBPRINT\\BrelkXV20P7B1D", u"USB\\VID_1A2B&PID_0417\\1", u"USB001"}};
        kvpssup::SetMachine(machine);
        if (InProcess()) ListDriverFor32BitWindows();
    }
    void TearDown() override {
        unsetenv("WINPLAT_MESSAGE_LOG");
        unsetenv("WINPLAT_SCRIPT");
    }

    static bool InProcess() { return GetParam(); }

    // The package's description serves the 64-bit systems only, as its drivers are built for
    // them; for the launchers' in-process road the copy lists the driver for the 32-bit
    // systems too (the modules built here run on either), so that the whole road is walked.
    void ListDriverFor32BitWindows() {
        const std::string path = box.HostPath(u"C:\\Brelk Package\\Setup\\KvSetup.ini");
        std::string text = Read(path);
        const std::string line = "OS1=XV20P.x64,1:\n";
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + line.size(), "OS2=XV20P.x64,1:\n");
        std::ofstream(path, std::ios::binary) << text;
    }

    // The person's script for the programs started from now on: a file of them.
    static void Script(const std::string& path) { setenv("WINPLAT_SCRIPT", path.c_str(), 1); }
    // Or one written for the test.
    void ScriptText(const std::string& text) {
        const std::string path = box.HostPath(u"C:\\Temp\\person.txt");
        std::ofstream(path, std::ios::binary) << text;
        Script(path);
    }
    fs::path WizardHost() const {
        return box.HostPath(u"C:\\Brelk Package\\Setup\\KVSETUPW64.EXE");
    }
    // The program that runs the wizard: the wizard host, or the launcher itself.
    fs::path WizardProgram(const std::string& launcher) const {
        return InProcess() ? fs::path(box.HostPath(kPackage)) / launcher : WizardHost();
    }

    // Starts a launcher of the package; its process.
    static PROCESS_INFORMATION Start(const std::string& program) {
        const std::string path = "C:\\Brelk Package\\" + program;
        std::string commandLine = program;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process));
        return process;
    }
    // Waits for a started launcher and then for the wizard host, which it does not wait for.
    DWORD Finish(const PROCESS_INFORMATION& process) {
        DWORD exitCode = STILL_ACTIVE;
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (Running(WizardHost()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(Running(WizardHost()));
        return exitCode;
    }
    // Runs a launcher of the package with a person's script, and waits for the wizard to end.
    DWORD Launch(const std::string& program, const std::string& script) {
        Script(script);
        const DWORD exitCode = Finish(Start(program));
        unsetenv("WINPLAT_SCRIPT");
        return exitCode;
    }

    // Prints the test card on the printer as installed; the print host's exit status, and what
    // it wrote to standard error in `messages`.
    int Print(std::string& messages) {
        const std::string errors = box.HostPath(u"C:\\Temp\\printhost.txt");
        const std::string command = std::string(PRINTHOST_PATH) + " --no-install --root '" +
                                    box.Root() + "' --output '" +
                                    box.HostPath(u"C:\\Temp\\card.prn") + "' 2> '" + errors + "'";
        const int status = std::system(command.c_str());
        messages = Read(errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(Package, FromSetupToPrintingToDelete) {
    EXPECT_EQ(Launch("Setup.exe", kInstallScript), 0u);
    ASSERT_TRUE(PrinterInstalled()) << Read(log);
    // The driver's files came from the package into the driver directory, the status monitor
    // into the system folder.
    EXPECT_EQ(Read(box.HostPath(std::u16string(kDriverDirectory) + u"\\GD7XV20P.dll")),
              Read(box.HostPath(u"C:\\Brelk Package\\Setup\\Driver\\GD7XV20P.dll")));
    EXPECT_TRUE(fs::exists(box.HostPath(u"C:\\Windows\\System32\\XV20PSTM.exe")));

    std::string messages;
    ASSERT_EQ(Print(messages), 0) << messages;
    const std::string stream = Read(box.HostPath(u"C:\\Temp\\card.prn"));
    EXPECT_GT(stream.size(), 1050u * 1680u * 3u);
    EXPECT_EQ(messages.find("installed"), std::string::npos) << messages;

    EXPECT_EQ(Launch("Delete.exe", kUninstallScript), 0u);
    EXPECT_FALSE(PrinterInstalled());
    EXPECT_FALSE(fs::exists(box.HostPath(u"C:\\Windows\\System32\\XV20PSTM.exe")));
    EXPECT_EQ(Print(messages), 1);
    EXPECT_NE(messages.find("the printer \"Brelk XV20P\" is not installed in " + box.Root() +
                            ": install it with the package's Setup.exe"),
              std::string::npos)
        << messages;
    // Neither wizard showed a message box.
    EXPECT_EQ(Read(log), "");
}

// Removing a driver that stays in use asks for the computer's restart and leaves the wizard's
// program to be run once after it; the restart ends every program, and the uninstall wizard
// that comes up after it removes the model.
TEST_P(Package, AnUninstallResumesAfterTheRestart) {
    ASSERT_EQ(Launch("Setup.exe", kInstallScript), 0u);
    ASSERT_TRUE(PrinterInstalled());
    kvpssup::Answer inUse;
    inUse.result = 0;
    kvpssup::SetAnswers({{12, inUse}});
    kvpssup::ClearCalls();
    ScriptText(
        "wizard Brelk XV20P PrinterDriver Uninstaller\n"
        "wait next\n"
        "wait next\n"
        "wait finish\n"
        "wizard Brelk XV20P PrinterDriver Uninstaller\n"
        "wait next\n"
        "wait finish\n");
    const PROCESS_INFORMATION deleting = Start("Delete.exe");
    // The person chose Reboot and waits: the restart is asked for, the driver tried once more,
    // and the question waits again; then the computer restarts.
    const auto retried = [] {
        const auto calls = kvpssup::RecordedCalls();
        const auto reboot = std::find_if(calls.begin(), calls.end(),
                                         [](const kvpssup::Call& c) { return c.ordinal == 4; });
        return reboot != calls.end() &&
               std::any_of(reboot, calls.end(), [](const auto& c) { return c.ordinal == 12; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!retried() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(retried()) << Read(log);
    EXPECT_EQ(kvpssup::CurrentMachine().restartsRequested, 1);
    for (pid_t pid : ProcessesOf(WizardProgram("Delete.exe"))) kill(pid, SIGKILL);
    Finish(deleting);
    EXPECT_TRUE(PrinterInstalled());

    kvpssup::SetAnswers({});
    Script(kUninstallScript);
    const auto started = SimulateRestart(120000);
    unsetenv("WINPLAT_SCRIPT");
    ASSERT_EQ(started.size(), 1u);
    // The program's path is quoted for its blank.
    const std::u16string program = InProcess() ? u"\"C:\\Brelk Package\\Delete.exe\""
                                               : u"\"C:\\Brelk Package\\Setup\\KVSETUPW64.EXE\"";
    EXPECT_EQ(lstrcmpiW(started[0].commandLine.c_str(), program.c_str()), 0);
    EXPECT_EQ(started[0].startError, 0u);
    // The wizard host ends with the wizard's result, the launcher with 0.
    EXPECT_EQ(started[0].exitCode, InProcess() ? 0u : 1u);
    EXPECT_FALSE(PrinterInstalled());
    EXPECT_FALSE(fs::exists(box.HostPath(u"C:\\Windows\\System32\\XV20PSTM.exe")));
}

// Delete.exe where nothing is installed: the model page lists no model, so the person's script
// ends there at once, and the wizard host says where (the script's own steps, not a wait that
// ran out). The shell's pipe ends when the wizard host that the launcher started has ended, as
// the README waits for it.
TEST_P(Package, DeleteWithNothingInstalledEndsOnTheEmptyModelPage) {
    const std::string errors = box.HostPath(u"C:\\Temp\\delete.txt");
    const std::string command = "WINPLAT_SCRIPT='" + std::string(kUninstallScript) + "' '" +
                                box.HostPath(kPackage) + "/Delete.exe' 2>&1 | cat > '" + errors +
                                "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(Running(WizardHost()));
    EXPECT_FALSE(PrinterInstalled());
    EXPECT_EQ(Read(log), "");
    if (InProcess()) return;  // the launcher tells nothing of its wizard
    const std::string said = Read(errors);
    EXPECT_NE(said.find("next not offered on page 2 of \"Brelk XV20P PrinterDriver "
                        "Uninstaller\": \"Printer model:\""),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("gave up"), std::string::npos) << said;
    EXPECT_NE(said.find("KVSETUPW64.EXE: SetupWizardProc returned 0\n"), std::string::npos) << said;
}

// ThreadSanitizer's runtime keeps a thread of its own in every process it runs.
constexpr int32_t kRuntimeThreads = kUnderThreadSanitizer ? 1 : 0;

// The wizard leaves no thread running: when the support library is unloaded (in process, by
// the launcher right after the wizard library; in the wizard host, by the wizard as it returns),
// the process runs one thread of its own. The status monitor's program takes its time to remove
// itself, and the worker that waits for it, and the platform's thread that waits for the program,
// are gone by then.
TEST_P(Package, TheWizardLeavesNoThreadRunning) {
    ASSERT_EQ(Launch("Setup.exe", kInstallScript), 0u);
    ASSERT_TRUE(PrinterInstalled());
    // The status monitor is a program that takes three seconds to remove itself.
    const std::u16string program = u"C:\\Windows\\System32\\XV20PSTM.exe";
    fs::copy_file(XV20P_MODULE_DIR "/OptionProbe2.exe", box.HostPath(program),
                  fs::copy_options::overwrite_existing);
    std::ofstream(box.HostPath(u"C:\\Temp\\option.hold")) << "3000";
    EXPECT_EQ(Launch("Delete.exe", kUninstallScript), 0u);
    EXPECT_FALSE(PrinterInstalled());
    EXPECT_NE(Read(box.HostPath(u"C:\\Temp\\option_runs.txt")).find("XV20PSTM.exe -remove\n"),
              std::string::npos);
    const std::vector<int32_t> threads = kvpssup::UnloadThreadCounts();
    ASSERT_FALSE(threads.empty());
    EXPECT_EQ(threads.back(), 1 + kRuntimeThreads);
}

INSTANTIATE_TEST_SUITE_P(Roads, Package, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InProcess" : "WizardHost"; });

}  // namespace
