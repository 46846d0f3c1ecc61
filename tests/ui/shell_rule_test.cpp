// The document sheet's rule for the shell on Windows 2000: the shell's printer folder, the
// program explorer.exe in the Windows folder, asks for the document defaults with mode 0, the
// same DEVMODE in and out and no output size, and gets the user-default sheet. Each case runs a
// copy of a probe program under the name and in the folder the case gives.
#include <winplat/control/sandbox.h>
#include <winplat/strings.h>

#include <fstream>
#include <iterator>
#include <string>

#include "sheets/SheetState.h"
#include "ui_driver.h"

namespace ui_test {
namespace {

using ShellRule = UiDriver;

// Runs a copy of the probe at `program` with `options`: its report (its own path and the sheet's
// mode, one a line), empty when it failed.
std::string RunProbe(const winplat::control::Sandbox& box, LPCWSTR program,
                     const std::u16string& options) {
    const std::u16string probe =
        winplat::control::InstallModule(XV20P_MODULE_DIR "/ShellProbe.exe", u"C:\\Temp");
    if (!CopyFileW(probe.c_str(), program, FALSE)) return "";
    DeleteFileW(u"C:\\Temp\\shell_probe.txt");
    std::u16string commandLine = u"probe " + options;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return "";
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DeleteFileW(program);
    EXPECT_EQ(code, 0u);
    std::ifstream in(box.HostPath(u"C:\\Temp\\shell_probe.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ShellRule, OnlyTheShellOnWindows2000AsksForTheUserDefaults) {
    const std::string userDefaults = std::to_string(ui::kUserDefaultDocumentSheet);
    const std::string document = std::to_string(ui::kDocumentSheet);
    struct Case {
        const char* name;
        LPCWSTR program;
        std::u16string options;
        std::string mode;
    } cases[] = {
        {"the shell", u"C:\\Windows\\explorer.exe", u"-windows2000", userDefaults},
        {"the shell's name in capitals", u"C:\\Windows\\EXPLORER.EXE", u"-windows2000",
         userDefaults},
        {"a newer system", u"C:\\Windows\\explorer.exe", u"", document},
        {"an output of its own", u"C:\\Windows\\explorer.exe", u"-windows2000 -apart", document},
        {"an output size", u"C:\\Windows\\explorer.exe", u"-windows2000 -sized", document},
        {"the system folder", u"C:\\Windows\\System32\\explorer.exe", u"-windows2000", document},
        {"another program", u"C:\\Windows\\notepad.exe", u"-windows2000", document},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunProbe(box, c.program, c.options), winplat::ToUtf8(c.program) + "\n" + c.mode);
    }
}

}  // namespace
}  // namespace ui_test
