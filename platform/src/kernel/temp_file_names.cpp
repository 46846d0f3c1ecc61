// Names for temporary files: "<folder>\<prefix><hex number>.TMP", where the prefix is at most the
// first three characters given. With no number asked for, the call picks one that names no file
// yet and creates the file, so that the name stays its caller's.
#include <windows.h>

#include <atomic>
#include <string>

namespace {

std::u16string TempName(LPCWSTR folder, LPCWSTR prefix, UINT number) {
    std::u16string name = folder;
    if (!name.empty() && name.back() != u'\\' && name.back() != u'/') name += u'\\';
    for (int i = 0; i < 3 && prefix[i]; ++i) name += prefix[i];
    const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    for (UINT n = number & 0xFFFF; n; n >>= 4) hex.insert(hex.begin(), digits[n & 0xF]);
    return name + hex + u".TMP";
}

// Where the search for a free number starts: it moves on with each call, as the clock does on
// Windows, so that two calls rarely try the same names.
std::atomic<UINT> nextNumber{0x1000};

// Copies `name` out when it fits a MAX_PATH buffer.
bool GiveName(const std::u16string& name, LPWSTR out) {
    if (name.size() >= MAX_PATH) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return false;
    }
    name.copy(out, name.size());
    out[name.size()] = 0;
    return true;
}

}  // namespace

WINPLAT_API UINT WINAPI GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                                         LPWSTR lpTempFileName) {
    if (!lpPathName || !lpPrefixString || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (uUnique != 0)
        return GiveName(TempName(lpPathName, lpPrefixString, uUnique), lpTempFileName) ? uUnique
                                                                                       : 0;
    for (UINT tries = 0; tries < 0xFFFF; ++tries) {
        UINT number = nextNumber.fetch_add(1) & 0xFFFF;
        if (number == 0) continue;
        std::u16string name = TempName(lpPathName, lpPrefixString, number);
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            GiveName(name, lpTempFileName);
            SetLastError(ERROR_SUCCESS);
            return number;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return 0;  // the folder is missing or closed
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
