/*
 * Tests process creation in the sandbox by starting the probe program and reading the report it
 * writes to C:\Temp\probe.txt through the sandbox's host path. Before each test, SetUp installs
 * the probe into kFolder. Run starts a program and waits for it; it returns the exit code, or
 * nothing when CreateProcessW fails, and in that case GetLastError keeps CreateProcessW's error.
 * The tests cover command line and argument splitting, working folders, start errors, mutex names
 * seen across processes, handle signalling, the 8-bit entry point, and a simulated restart that
 * applies delayed moves and runs RunOnce entries.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/hang_limit.h>
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>
#include <winplat/strings.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host_threads.h"

namespace fs = std::filesystem;

namespace {

// The probe's install folder, and also the working folder that several reports expect.
constexpr WCHAR kFolder[] = u"C:\\Program Files\\Brand";
constexpr WCHAR kProbe[] = u"C:\\Program Files\\Brand\\ProcessProbe.exe";

class Processes : public ::testing::Test {
  protected:
    // Each test gets its own sandbox, because gtest builds a new fixture per test. HostPath maps a
    // path inside it to a host file that the test reads or writes directly.
    winplat::control::Sandbox box;

    void SetUp() override {
        // Runs before each test body, so every test finds the probe at kProbe.
        winplat::control::InstallModule(XV20P_MODULE_DIR "/ProcessProbe.exe", kFolder);
    }
    // Reads the whole report as raw bytes. When the file was never written, the stream fails and
    // the result is empty, which WhatCannotBeStarted relies on.
    std::string Report() const {
        std::ifstream in(box.HostPath(u"C:\\Temp\\probe.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Starts a program and waits for it (at most ten seconds); its exit code, or nothing.
    static std::optional<DWORD> Run(LPCWSTR application, std::u16string commandLine,
                                    LPCWSTR folder = nullptr) {
        // Only cb, dwFlags and wShowWindow are set; the rest stays zero.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        // 1 is SW_SHOWNORMAL, and STARTF_USESHOWWINDOW makes the child use it.
        startup.wShowWindow = 1;
        PROCESS_INFORMATION process{};
        // commandLine is a by-value copy because CreateProcessW needs a writable buffer. Handles
        // are inherited, and no environment is passed. On failure, nothing runs after the call, so
        // the caller sees CreateProcessW's own error.
        if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            folder, &startup, &process))
            return std::nullopt;
        // If the hang limit passes, the expectation fails and the code read next is STILL_ACTIVE
        // rather than the program's own exit code.
        EXPECT_EQ(WaitForSingleObject(process.hProcess, winplat::control::kHangLimitMs),
                  WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
        EXPECT_TRUE(CloseHandle(process.hThread));
        EXPECT_TRUE(CloseHandle(process.hProcess));
        return code;
    }
};

// Each case must reproduce the probe's three report lines exactly: the command line as given, the
// working folder, and the arguments joined by '|'.
TEST_F(Processes, TheChildGetsItsCommandLineInTheSameSandbox) {
    struct Case {
        LPCWSTR application;
        const char16_t* commandLine;
        LPCWSTR folder;
        DWORD exitCode;
        const char* report;  // command line, working folder, arguments
    } cases[] = {
        {kProbe, u"ProcessProbe.exe -install", u"C:\\Windows\\System32", 0,
         "ProcessProbe.exe -install\nC:\\Windows\\System32\n-install"},
        {nullptr, u"\"C:\\Program Files\\Brand\\ProcessProbe\" -exit 7", kFolder, 7,
         "\"C:\\Program Files\\Brand\\ProcessProbe\" -exit 7\nC:\\Program Files\\Brand\n-exit|7"},
        {kProbe, u"p \"two words\" a\\\\\\\"b c\\d", u"C:\\", 0,
         "p \"two words\" a\\\\\\\"b c\\d\nC:\\\ntwo words|a\\\"b|c\\d"},
        // No shell sees the line: what a shell would act on is only text.
        {kProbe, u"p ; echo x > C:\\Temp\\shell.txt $(id) `id`", u"C:\\Temp", 0,
         "p ; echo x > C:\\Temp\\shell.txt $(id) `id`\nC:\\Temp\n;|echo|x|>|C:\\Temp\\shell.txt|"
         "$(id)|`id`"},
    };
    // In the third case, a\\\"b on the line has three backslashes before a quote, which gives one
    // backslash and a literal quote: a\"b. The quoted words stay one argument, and c\d is kept as
    // it is. In the second case, with no application, the quoted first token has no .exe and still
    // finds the probe.
    for (const auto& c : cases) {
        auto code = Run(c.application, c.commandLine, c.folder);
        // Stops at the first case that cannot start and prints its error, since Report would
        // otherwise compare a stale file.
        ASSERT_TRUE(code) << c.report << ": error " << GetLastError();
        EXPECT_EQ(*code, c.exitCode) << c.report;
        // The probe writes with CREATE_ALWAYS, so each case reads only its own report.
        EXPECT_EQ(Report(), c.report);
    }
    // Had a shell parsed the fourth case's line, its redirect would have created this file.
    EXPECT_FALSE(fs::exists(box.HostPath(u"C:\\Temp\\shell.txt")));
}

TEST_F(Processes, ACopyMadeByCopyFileRuns) {
    // The copy has a different name and folder; the probe takes its exit code only from -exit.
    ASSERT_TRUE(CopyFileW(kProbe, u"C:\\Windows\\System32\\Copy.exe", FALSE));
    EXPECT_EQ(Run(u"C:\\Windows\\System32\\Copy.exe", u"Copy.exe -exit 3"), 3u);
}

TEST_F(Processes, WhatCannotBeStarted) {
    // Has an .exe name but text contents, for the ERROR_BAD_EXE_FORMAT case.
    std::ofstream(box.HostPath(u"C:\\Temp\\text.exe")) << "not a program";
    struct Case {
        LPCWSTR application;
        const char16_t* commandLine;
        LPCWSTR folder;
        DWORD error;
    } cases[] = {
        {u"C:\\Program Files\\Brand\\Missing.exe", u"Missing.exe", nullptr, ERROR_FILE_NOT_FOUND},
        {nullptr, u"Missing -install", nullptr, ERROR_FILE_NOT_FOUND},
        {u"C:\\Nowhere\\Missing.exe", u"x", nullptr, ERROR_PATH_NOT_FOUND},
        {u"C:\\Temp\\text.exe", u"x", nullptr, ERROR_BAD_EXE_FORMAT},
        {u"C:\\Temp", u"x", nullptr, ERROR_ACCESS_DENIED},
        {kProbe, u"x", u"C:\\Nowhere", ERROR_DIRECTORY},
        {nullptr, u"   ", nullptr, ERROR_FILE_NOT_FOUND},
    };
    // The cases show how the error is chosen. A missing file in an existing folder gives
    // file-not-found, and a missing folder gives path-not-found. A folder given as the application
    // gives access-denied. A missing working folder gives ERROR_DIRECTORY even though the program
    // exists. A line of blanks names no program.
    for (const auto& c : cases) {
        // Cleared so that an error left by an earlier call cannot pass for the expected one.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(Run(c.application, c.commandLine, c.folder)) << winplat::ToUtf8(c.commandLine);
        EXPECT_EQ(GetLastError(), c.error) << winplat::ToUtf8(c.commandLine);
    }
    // No case got far enough to write a report, so the file never exists.
    EXPECT_EQ(Report(), "");
}

// A program can tell that another one holds a mutex's name; the name goes with the last handle.
TEST_F(Processes, MutexNamesAreSeenByOtherProcesses) {
    const std::string setup = "C:_Package_Setup.exe";
    // 267 characters, holding '/', '%' and "..", so a long name with unusual characters must match
    // only itself exactly.
    const std::string longName = "C:_" + std::string(250, 'x') + "/%.._Setup.exe";
    struct Case {
        std::string heldHere;  // none when empty
        std::string asked;
        const char* error;
    } cases[] = {
        {setup, setup, "183"},
        {"", setup, "0"},                      // the name went with the last handle
        {setup, "C:_Package_setup.exe", "0"},  // names keep case
        {longName, longName, "183"},
        {longName, longName + "x", "0"},
    };
    // The probe creates a mutex with the asked name and reports GetLastError: "183"
    // (ERROR_ALREADY_EXISTS) when this process holds that name, and "0" for a new name.
    for (const auto& c : cases) {
        HANDLE held =
            c.heldHere.empty() ? nullptr : CreateMutexA(nullptr, TRUE, c.heldHere.c_str());
        auto code = Run(kProbe, u"p -mutex " + winplat::FromUtf8(c.asked), kFolder);
        ASSERT_TRUE(code) << c.asked;
        EXPECT_EQ(Report(), "p -mutex " + c.asked + "\nC:\\Program Files\\Brand\n-mutex|" +
                                c.asked + "\n" + c.error)
            << c.asked;
        // Closing here drops the name before the next case. The second case relies on this and on
        // the probe's own handle having gone when its process ended.
        if (held) CloseHandle(held);
    }
}

TEST_F(Processes, HandlesAreSignalledWhenTheProgramEnds) {
    std::u16string line = u"p -waitfor C:\\Temp\\go -exit 5";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The probe polls for C:\Temp\go every 10 ms and gives up with 99 after 2000 tries, so it
    // stays alive while the first checks run.
    ASSERT_TRUE(CreateProcessW(kProbe, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                               nullptr, nullptr, &startup, &process));
    EXPECT_NE(process.dwProcessId, 0u);
    // A zero timeout tests the state without blocking.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), DWORD(WAIT_TIMEOUT));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, DWORD(STILL_ACTIVE));

    // Creating the file ends the probe's wait, so it goes on to exit with 5.
    std::ofstream(box.HostPath(u"C:\\Temp\\go")) << "";
    HANDLE both[] = {process.hProcess, process.hThread};
    // Wait-all requires both the process handle and its main thread's handle to be signalled.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, winplat::control::kHangLimitMs), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, 5u);
    EXPECT_TRUE(CloseHandle(process.hThread));
    EXPECT_TRUE(CloseHandle(process.hProcess));
    // Once closed, the handle value names no object.
    EXPECT_FALSE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// A wait that a program's end satisfies returns once the platform's thread that waited for
// the host process is gone too: the waiter finds the process's threads as they were.
TEST_F(Processes, AWaitForAProgramLeavesNoThreadOfItsOwn) {
    // ThreadSanitizer starts a thread of its own with the process's second one.
    ASSERT_EQ(Run(kProbe, u"p -exit 0"), 0u);
    // Counted after one run, so that a thread the sanitizer starts once is already included.
    const size_t before = HostThreads();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Run(kProbe, u"p -exit 0"), 0u);
        // Any extra thread left after a run means a wait returned before the platform's own
        // waiting thread had ended.
        ASSERT_EQ(HostThreads(), before) << "after program " << i;
    }
}

TEST_F(Processes, EightBitCallers) {
    // The unquoted path would split at its space, so the quotes keep the program path whole.
    char line[] = "\"C:\\Program Files\\Brand\\ProcessProbe.exe\" -exit 9";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                               nullptr, nullptr, &startup, &process));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, winplat::control::kHangLimitMs), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 9u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // sizeof line - 1 drops the terminator, so only the report's first line, the command line, is
    // compared.
    EXPECT_EQ(Report().substr(0, sizeof line - 1), line);
}

TEST_F(Processes, TheRestartMovesFilesThenRunsAndRemovesTheRunOnceEntries) {
    // The program reaches its place only at the restart, before the entries run.
    ASSERT_TRUE(
        MoveFileExW(kProbe, u"C:\\Windows\\System32\\Later.exe", MOVEFILE_DELAY_UNTIL_REBOOT));
    // ASSERT inside this lambda leaves only the lambda. The size counts the terminator in bytes of
    // 16-bit units; for "ab" as REG_DWORD this gives 6 bytes.
    auto set = [](HKEY root, LPCWSTR name, DWORD type, const std::u16string& text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * 2));
        RegCloseKey(key);
    };
    set(HKEY_CURRENT_USER, u"User", REG_SZ, u"C:\\Windows\\System32\\Later -exit 2");
    set(HKEY_LOCAL_MACHINE, u"Product", REG_SZ, u"C:\\Windows\\System32\\Later.exe -exit 4");
    set(HKEY_LOCAL_MACHINE, u"Gone", REG_SZ, u"C:\\Nowhere\\Gone.exe");
    set(HKEY_LOCAL_MACHINE, u"Number", REG_DWORD, u"ab");

    auto started = winplat::control::SimulateRestart();
    // Product, Gone and User ran; Number is not a command line and is not started. The machine's
    // entries come before the user's.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].commandLine, u"C:\\Windows\\System32\\Later.exe -exit 4");
    EXPECT_EQ(started[0].startError, 0u);
    EXPECT_EQ(started[0].exitCode, 4u);
    EXPECT_EQ(started[1].startError, DWORD(ERROR_PATH_NOT_FOUND));
    // "Later" without .exe still ran, because the delayed move had put Later.exe in place.
    EXPECT_EQ(started[2].commandLine, u"C:\\Windows\\System32\\Later -exit 2");
    EXPECT_EQ(started[2].exitCode, 2u);
    // The user's entry ran last, so its report remains. The first 34 characters are its
    // 33-character command line plus the newline.
    EXPECT_EQ(Report().substr(0, 34), "C:\\Windows\\System32\\Later -exit 2\n");

    // Each entry runs once; the value that is no command line stays.
    EXPECT_TRUE(winplat::control::SimulateRestart().empty());
    HKEY key = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                      0, KEY_READ, &key),
        ERROR_SUCCESS);
    // The query asks only for the size, to test whether each value still exists.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Number", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, u"Product", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

}  // namespace
