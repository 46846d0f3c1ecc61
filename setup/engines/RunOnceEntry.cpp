#include "RunOnceEntry.h"

#include <string>

namespace setup {

void WriteRunOnceEntry(const WCHAR* name) {
    if (!name || !*name) return;  // an empty name would be the key's default value
    WCHAR executable[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, executable, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    std::u16string command(executable, length);
    // Windows splits an unquoted command line at its first blank.
    if (command.find(u' ') != std::u16string::npos) command = u'"' + command + u'"';
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                      0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
}

}  // namespace setup
