// The launchers as the user starts them: Setup.exe and Delete.exe from a package folder of the
// sandbox, with the support library stand-in and a wizard probe in its "Setup" folder. Their
// message boxes come back through the message log, the wizard's calls through its record.
#include <WizardEntry.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/messages.h>
#include <winplat/control/sandbox.h>
#include <winplat/strings.h>
#include <winver.h>

#include <SupportLibraryControl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace winplat::control;

constexpr char16_t kPackage[] = u"C:\\Package";
constexpr char16_t kSetupFolder[] = u"C:\\Package\\Setup";
constexpr char16_t kHold[] = u"C:\\Temp\\wizard.hold";
constexpr char kProbes[] = XV20P_MODULE_DIR "/launcher_probes";

// The package as it lies on the disc: both launchers, and in "Setup" the support library, both
// wizard libraries and the wizard host.
class Launchers : public ::testing::Test {
  protected:
    Sandbox box;
    std::string log = box.HostPath(u"C:\\Temp\\messages.log");

    void SetUp() override {
        setenv("WINPLAT_MESSAGE_LOG", log.c_str(), 1);
        InstallModule(XV20P_MODULE_DIR "/Setup.exe", kPackage);
        InstallModule(XV20P_MODULE_DIR "/Delete.exe", kPackage);
        InstallModule(XV20P_MODULE_DIR "/KVPSSUP.dll", kSetupFolder);
        InstallModule(XV20P_MODULE_DIR "/KVSETUPW64.EXE", kSetupFolder);
        InstallModule(std::string(kProbes) + "/32/KVSETUPW.dll", kSetupFolder);
        InstallModule(std::string(kProbes) + "/64/KVSETUPW64.dll", kSetupFolder);
    }
    void TearDown() override { unsetenv("WINPLAT_MESSAGE_LOG"); }

    static void SetOsCode(int32_t code) { kvpssup::SetAnswers({{1, {.result = code}}}); }

    // Starts a program of the package; its process, or none.
    static std::optional<PROCESS_INFORMATION> Start(const std::string& program,
                                                    std::string commandLine) {
        const std::string path = "C:\\Package\\" + program;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return std::nullopt;
        return process;
    }
    // Waits for a started program (at most two minutes, a bound on a hang); its exit code, or
    // none.
    static std::optional<DWORD> Finish(const PROCESS_INFORMATION& process) {
        std::optional<DWORD> code;
        DWORD exitCode = 0;
        if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(process.hProcess, &exitCode))
            code = exitCode;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }
    static std::optional<DWORD> Run(const std::string& program, const std::string& commandLine) {
        auto process = Start(program, commandLine);
        return process ? Finish(*process) : std::nullopt;
    }

    // The wizard probe's record, one line each.
    std::vector<std::string> WizardRecord() const {
        std::ifstream in(box.HostPath(u"C:\\Temp\\wizard.txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The record once it has `count` lines (waiting at most two minutes for a wizard host).
    std::vector<std::string> WizardRecord(size_t count) const {
        for (int i = 0; i < 12000 && WizardRecord().size() < count; ++i) Sleep(10);
        return WizardRecord();
    }
    std::vector<LoggedMessage> Boxes() const { return ReadMessageLog(log); }
};

// A launcher's -1 as the host keeps it: its low eight bits.
constexpr DWORD kMinusOne = 255;

LoggedMessage LauncherBox(const char16_t* text) {
    return {MessageRoad::kMessageBox, false, MB_ICONERROR | MB_SETFOREGROUND, u"SETUP Wizard",
            text};
}

TEST_F(Launchers, EachFailureIsShownAndTheLauncherEndsWithZero) {
    struct Case {
        const char* name;
        int32_t osCode;
        const char16_t* removed;  // a file of the package taken away, or none
        const char* replacement;  // a built module put in its place, "text" for a text file
        const char16_t* text;
    } cases[] = {
        {"no support library", 0x1700, u"C:\\Package\\Setup\\KVPSSUP.dll", nullptr,
         u"Failed loading module."},
        {"support library without ordinal 1", 0x1700, u"C:\\Package\\Setup\\KVPSSUP.dll",
         "/variants/KVPSSUPW64_Without1/KVPSSUPW64.dll", u"Failed loading module."},
        {"major code 4 (NT)", 0x0400, nullptr, nullptr, u"Unsupported OS."},
        {"major code 25", 0x1900, nullptr, nullptr, u"Unsupported OS."},
        {"no 32-bit wizard library", 0x1700, u"C:\\Package\\Setup\\KVSETUPW.dll", nullptr,
         u"Failed loading module."},
        {"32-bit wizard library without its entry", 0x0E00, u"C:\\Package\\Setup\\KVSETUPW.dll",
         "/KVPSSUP.dll", u"Failed loading module."},
        {"no wizard host", 0x1800, u"C:\\Package\\Setup\\KVSETUPW64.EXE", nullptr,
         u"Failed loading module."},
        {"a wizard host that is no program", 0x0800, u"C:\\Package\\Setup\\KVSETUPW64.EXE", "text",
         u"Failed loading module."},
    };
    for (const auto& c : cases) {
        SetUp();
        SetOsCode(c.osCode);
        if (c.removed) {
            ASSERT_TRUE(DeleteFileW(c.removed)) << c.name;
        }
        if (c.replacement && std::string_view(c.replacement) == "text") {
            std::ofstream(box.HostPath(c.removed)) << "not a program";
        } else if (c.replacement) {
            std::u16string placed =
                InstallModule(XV20P_MODULE_DIR + std::string(c.replacement), u"C:\\Temp");
            ASSERT_TRUE(MoveFileExW(placed.c_str(), c.removed, 0)) << c.name;
        }
        EXPECT_EQ(Run("Setup.exe", "Setup.exe"), 0u) << c.name;
        EXPECT_EQ(Boxes(), std::vector<LoggedMessage>{LauncherBox(c.text)}) << c.name;
        EXPECT_EQ(WizardRecord(), std::vector<std::string>{}) << c.name;
        std::remove(log.c_str());
    }
}

// On the 32-bit editions the wizard runs in the launcher's process, on its thread, with the
// launcher's window as its parent, and is unloaded after its thread has ended.
TEST_F(Launchers, InProcessTheWizardRunsOnTheLaunchersWindowInTheProgramsMode) {
    struct Case {
        const char* program;
        int32_t osCode;
        const char* commandLine;
        const char* call;
    } cases[] = {
        {"Setup.exe", 0x1700, "Setup.exe /quiet  two",
         "call|C:\\Package\\Setup\\KVSETUPW.DLL|SETUP Wizard|1|1|/quiet  two|Setup.exe /quiet  "
         "two"},
        {"Delete.exe", 0x0501, "\"C:\\Package\\Delete.exe\"",
         "call|C:\\Package\\Setup\\KVSETUPW.DLL|SETUP Wizard|1|0||\"C:\\Package\\Delete.exe\""},
        {"Delete.exe", 0x1400, "Delete.exe -x",
         "call|C:\\Package\\Setup\\KVSETUPW.DLL|SETUP Wizard|1|0|-x|Delete.exe -x"},
    };
    for (const auto& c : cases) {
        std::remove(box.HostPath(u"C:\\Temp\\wizard.txt").c_str());
        SetOsCode(c.osCode);
        EXPECT_EQ(Run(c.program, c.commandLine), 0u) << c.commandLine;
        EXPECT_EQ(WizardRecord(), (std::vector<std::string>{c.call, "detach|0"})) << c.commandLine;
        EXPECT_EQ(Boxes(), std::vector<LoggedMessage>{}) << c.commandLine;
    }
}

// On the 64-bit editions the launcher starts the wizard host and ends at once; the host gets the
// library's full path and the mode, one line each, and nothing of the launcher's command line.
TEST_F(Launchers, OnSixtyFourBitsTheWizardHostRunsTheWizardInTheProgramsMode) {
    struct Case {
        const char* program;
        int32_t osCode;
        const char* call;
    } cases[] = {
        {"Setup.exe", 0x1800,
         "call|C:\\Package\\Setup\\KVSETUPW64.DLL|SETUP "
         "Wizard|1|1||C:\\Package\\Setup\\KVSETUPW64.DLL\\n1"},
        {"Delete.exe", 0x0800,
         "call|C:\\Package\\Setup\\KVSETUPW64.DLL|SETUP "
         "Wizard|1|0||C:\\Package\\Setup\\KVSETUPW64.DLL\\n0"},
    };
    for (const auto& c : cases) {
        std::remove(box.HostPath(u"C:\\Temp\\wizard.txt").c_str());
        SetOsCode(c.osCode);
        EXPECT_EQ(Run(c.program, std::string(c.program) + " /quiet"), 0u) << c.program;
        EXPECT_EQ(WizardRecord(2), (std::vector<std::string>{c.call, "detach|0"})) << c.program;
        EXPECT_EQ(Boxes(), std::vector<LoggedMessage>{}) << c.program;
    }
}

// Each file carries version 1.02 and its description, read as Windows programs read them: the
// texts under the language and code page that the file's translation names.
TEST_F(Launchers, BothCarryFileVersionOnePointZeroTwoAndTheirDescription) {
    struct Case {
        const char16_t* path;
        const char16_t* description;
    } cases[] = {{u"C:\\Package\\Setup.exe", u"Install Launcher"},
                 {u"C:\\Package\\Delete.exe", u"UnInstall Launcher"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(winplat::ToUtf8(c.path));
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(c.path, &handle);
        ASSERT_NE(size, 0u);
        std::vector<BYTE> block(size);
        ASSERT_TRUE(GetFileVersionInfoW(c.path, 0, size, block.data()));
        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, value, sizeof info);
        EXPECT_EQ(info.dwFileVersionMS, 0x00010002u);
        EXPECT_EQ(info.dwFileVersionLS, 0u);
        EXPECT_EQ(info.dwFileType, static_cast<DWORD>(VFT_APP));

        ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
        ASSERT_EQ(length, 4u);
        WORD translation[2];
        std::memcpy(translation, value, sizeof translation);
        EXPECT_EQ(translation[0], 1041) << "the string table's language";
        char table[64];
        std::snprintf(table, sizeof table, "\\StringFileInfo\\%04x%04x\\", translation[0],
                      translation[1]);
        auto text = [&](const char16_t* key) -> std::u16string {
            const std::u16string path = winplat::FromUtf8(table) + key;
            if (!VerQueryValueW(block.data(), path.c_str(), &value, &length)) return u"(none)";
            return static_cast<const char16_t*>(value);
        };
        EXPECT_EQ(text(u"FileVersion"), u"1.02");
        EXPECT_EQ(text(u"FileDescription"), c.description);
    }
}

// The 64-bit editions of Windows by their major codes; the service pack in the low byte plays no
// part.
TEST_F(Launchers, EveryMajorCodeTakesTheRoadOfItsEdition) {
    const std::set<int> sixtyFourBits = {8, 9, 11, 13, 15, 16, 18, 19, 21, 22, 24};
    for (int major = 5; major <= 24; ++major) {
        std::remove(box.HostPath(u"C:\\Temp\\wizard.txt").c_str());
        SetOsCode(major << 8 | 0x03);
        EXPECT_EQ(Run("Setup.exe", "Setup.exe"), 0u) << major;
        const auto record = WizardRecord(2);
        const std::string library =
            sixtyFourBits.count(major) ? "KVSETUPW64.DLL|" : "KVSETUPW.DLL|";
        ASSERT_EQ(record.size(), 2u) << major;
        EXPECT_NE(record[0].find("\\Setup\\" + library), std::string::npos) << major;
    }
}

// One launcher per launcher file: a second Setup.exe ends at once with -1 and shows nothing,
// while Delete.exe, another file, runs beside the first.
TEST_F(Launchers, ASecondLauncherFromTheSameFileEndsAtOnce) {
    SetOsCode(0x1700);
    std::ofstream(box.HostPath(kHold)) << "";
    auto first = Start("Setup.exe", "Setup.exe");
    ASSERT_TRUE(first);
    ASSERT_EQ(WizardRecord(1).size(), 1u);  // the first wizard is open
    EXPECT_EQ(Run("Setup.exe", "Setup.exe"), kMinusOne);
    auto other = Start("Delete.exe", "Delete.exe");
    ASSERT_TRUE(other);
    EXPECT_EQ(WizardRecord(2).size(), 2u);  // the uninstall wizard is open beside it
    ASSERT_TRUE(DeleteFileW(kHold));
    EXPECT_EQ(Finish(*first), 0u);
    EXPECT_EQ(Finish(*other), 0u);
    EXPECT_EQ(Boxes(), std::vector<LoggedMessage>{});
    EXPECT_EQ(Run("Setup.exe", "Setup.exe"), 0u);  // the guard went with the first launcher
}

}  // namespace
