// The package's status-monitor programs: run from the system folder with "-install" they
// register their service, with "-remove" they remove it, anything else is refused; their file
// versions are read from their files as the installer reads them.
#include <gtest/gtest.h>
#include <windows.h>
#include <winplat/control/sandbox.h>
#include <winplat/strings.h>

#include <SupportLibraryControl.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The programs are started with this folder as their working directory, and InstallModule puts
// each program file here.
constexpr char16_t kSystem[] = u"C:\\Windows\\System32";

// One status-monitor program: its file in the module folder, where it sits in the sandbox, the
// service it registers, and its file version packed as in VS_FIXEDFILEINFO, so 0x00010002,
// 0x00000000 reads 1.2.0.0.
struct Program {
    const char* file;
    const char16_t* path;
    const char16_t* service;
    DWORD versionMS, versionLS;
} const kPrograms[] = {
    {"XV20PSTM.exe", u"C:\\Windows\\System32\\XV20PSTM.exe", u"XV20PStatusMonitor", 0x00010002,
     0x00000000},
    {"XV20PPORTUI.exe", u"C:\\Windows\\System32\\XV20PPORTUI.exe", u"XV20PPortSettings", 0x00010000,
     0x00030000},
};

// Runs the program with the command line and waits for it (at most ten seconds).
std::optional<DWORD> RunProgram(const char16_t* program, const std::u16string& arguments) {
    // The arguments are appended to the path as they stand, so each argument string passed in
    // begins with its own space.
    std::u16string commandLine = std::u16string(program) + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, kSystem,
                        &startup, &process))
        return std::nullopt;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
    // Stays 99 if the exit code cannot be read; a program that did not start returns none, which
    // no expected exit code equals.
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// The service's ImagePath and Start values; none when it is not registered.
std::optional<std::pair<std::u16string, DWORD>> Service(const char16_t* service) {
    const std::u16string path = std::u16string(kvpssup::kServicesKey) + u"\\" + service;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    WCHAR image[MAX_PATH] = {};
    // Both sizes are in bytes; a value that is missing or fails to read leaves ImagePath empty or
    // Start 0, and only opening the key decides whether a pair is returned.
    DWORD size = sizeof image, start = 0, startSize = sizeof start;
    RegQueryValueExW(key, u"ImagePath", nullptr, nullptr, reinterpret_cast<BYTE*>(image), &size);
    RegQueryValueExW(key, u"Start", nullptr, nullptr, reinterpret_cast<BYTE*>(&start), &startSize);
    RegCloseKey(key);
    return std::make_pair(std::u16string(image), start);
}

TEST(OptionPrograms, RegisterAndRemoveTheirService) {
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.file);
        // A new sandbox for each program, so the service the previous program registered is gone.
        winplat::control::Sandbox sandbox;
        winplat::control::InstallModule(std::string(XV20P_MODULE_DIR "/") + program.file, kSystem);
        EXPECT_EQ(RunProgram(program.path, u" -remove"), 0u);  // nothing to remove yet
        EXPECT_EQ(RunProgram(program.path, u" -install"), 0u);
        // Install registers ImagePath as the program's own path in the system folder and Start as
        // 3.
        EXPECT_EQ(Service(program.service), std::make_pair(std::u16string(program.path), DWORD(3)));
        // Arguments that differ in case, combine both options or use a slash are refused with 1
        // and leave the service registered.
        for (const char16_t* wrong : {u"", u" -Install", u" -install -remove", u" /remove"})
            EXPECT_EQ(RunProgram(program.path, wrong), 1u) << winplat::ToUtf8(wrong);
        EXPECT_TRUE(Service(program.service));
        EXPECT_EQ(RunProgram(program.path, u" -remove"), 0u);
        EXPECT_FALSE(Service(program.service));
    }
}

TEST(OptionPrograms, CarryTheirVersionInTheirFile) {
    // One sandbox serves both programs here, since only their files are read.
    winplat::control::Sandbox sandbox;
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.file);
        winplat::control::InstallModule(std::string(XV20P_MODULE_DIR "/") + program.file, kSystem);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(program.path, &handle);
        ASSERT_GT(size, 0u);
        std::vector<BYTE> block(size);
        ASSERT_TRUE(GetFileVersionInfoW(program.path, 0, size, block.data()));
        void* value = nullptr;
        UINT length = 0;
        // The root block gives VS_FIXEDFILEINFO, copied out of the buffer; only the high part of
        // the product version is compared.
        ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, value, sizeof info);
        EXPECT_EQ(info.dwFileVersionMS, program.versionMS);
        EXPECT_EQ(info.dwFileVersionLS, program.versionLS);
        EXPECT_EQ(info.dwProductVersionMS, program.versionMS);
        EXPECT_EQ(info.dwFileType, DWORD(VFT_APP));
    }
}

}  // namespace
