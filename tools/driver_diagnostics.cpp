// Shows what the package can do so far: in a fresh sandbox, it installs a driver-like module
// into the printer driver directory, loads it as the spooler loads a driver, lets it fail a
// page, and prints the OS version code, the module name, both logs and the messages.
#include <windows.h>
#include <winplat/debug_output.h>
#include <winplat/messages.h>
#include <winplat/paths.h>
#include <winplat/strings.h>
#include <winplat/testing.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Utf8(std::u16string_view text) {
    return winplat::ToUtf8(text);
}

// The bytes of a file of the sandbox, read through the Windows interface.
std::string ReadAll(const WCHAR* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// UTF-16LE bytes as text, with tabs and other controls shown as \t and \xNN.
std::string Shown(const std::string& bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    std::string out;
    for (char16_t c : text) {
        char escaped[16];
        if (c == u'\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0xFEFF) {
            std::snprintf(escaped, sizeof escaped, "\\x%04X", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += Utf8(std::u16string(1, c));
        }
    }
    return out;
}

std::string TrimZeros(std::string bytes) {
    while (bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0)
        bytes.resize(bytes.size() - 2);
    return bytes;
}

}  // namespace

int main() {
    winplat::testing::Sandbox sandbox;
    std::printf("sandbox C:\\ = %s\n", sandbox.Root().c_str());
    std::u16string driverPath =
        winplat::testing::InstallModule(XV20P_MODULE_DIR "/SampleDriver.dll");
    CreateDirectoryW(u"C:\\bin", nullptr);  // the debug log is written only when it exists

    HMODULE driver = LoadLibraryW(driverPath.c_str());
    if (!driver) {
        std::printf("cannot load %s (error %u)\n", Utf8(driverPath).c_str(), GetLastError());
        return 1;
    }
    std::printf("loaded %s\n", Utf8(driverPath).c_str());
    auto osVersionCode =
        reinterpret_cast<LONG (*)()>(GetProcAddress(driver, "SampleOsVersionCode"));
    auto moduleName =
        reinterpret_cast<int (*)(WCHAR*, int)>(GetProcAddress(driver, "SampleModuleName"));
    auto failedPage = reinterpret_cast<int (*)(WORD)>(GetProcAddress(driver, "SampleFailedPage"));
    if (!osVersionCode || !moduleName || !failedPage) {
        std::printf("the module lacks its entry points\n");
        return 1;
    }

    std::printf("OS version code: %d\n", osVersionCode());
    WCHAR name[MAX_PATH];
    moduleName(name, MAX_PATH);
    std::printf("module name: %s\n", Utf8(name).c_str());

    std::printf("a page fails with error 1007:\n");
    int answer = failedPage(1007);
    for (const auto& m : winplat::testing::TakeShownMessages())
        std::printf("  message to session %d: \"%s\" / \"%s\" (answered %d)\n",
                    static_cast<int>(m.session), Utf8(m.caption).c_str(), Utf8(m.text).c_str(),
                    answer);
    for (const auto& text : winplat::testing::TakeDebugOutput())
        std::printf("  debugger: %s\n", Utf8(text).c_str());

    const WCHAR* errorLog = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417ERR.log";
    std::string record = ReadAll(errorLog);
    std::printf("%s (%zu bytes): %s\n", Utf8(errorLog).c_str(), record.size(),
                Shown(TrimZeros(record)).c_str());
    std::u16string debugLog = u"C:\\bin\\" + std::u16string(name) + u".log";
    std::string log = ReadAll(debugLog.c_str());
    std::printf("%s (%zu bytes): %s\n", Utf8(debugLog).c_str(), log.size(), Shown(log).c_str());

    FreeLibrary(driver);
    return record.size() == 256 && !log.empty() ? 0 : 1;
}
