// A status-monitor program of the printer package, as the installer meets it: run with
// "-install" it registers its service (a key below the services key of the sandbox registry,
// started on demand, with the program's own path), run with "-remove" it removes that key. Its
// service name and version come from its build, so each program of the package is this source
// built once. Exit codes: 0 done, 1 an unknown command line, 2 the registry refused.
#include <windows.h>
#include <winplat/module.h>
#include <winplat/strings.h>

#include <SupportLibraryControl.h>

#include <string>

WINPLAT_MODULE_VERSION = WinplatVersion(VFT_APP, {OPTION_VERSION}, {OPTION_VERSION});

namespace {

constexpr DWORD kDemandStart = 3;

std::u16string ServiceKey() {
    return std::u16string(kvpssup::kServicesKey) + u"\\" + winplat::FromUtf8(OPTION_SERVICE);
}

int Register() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ServiceKey().c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 2;
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const DWORD start = kDemandStart;
    const bool stored =
        RegSetValueExW(key, u"ImagePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                       (length + 1) * sizeof(WCHAR)) == ERROR_SUCCESS &&
        RegSetValueExW(key, u"Start", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&start),
                       sizeof start) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored ? 0 : 2;
}

int Remove() {
    const LONG result = RegDeleteKeyW(HKEY_LOCAL_MACHINE, ServiceKey().c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc == 2 ? argv[1] : "";
    if (command == "-install") return Register();
    if (command == "-remove") return Remove();
    return 1;
}
