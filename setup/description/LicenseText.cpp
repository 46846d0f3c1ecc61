// The licence text shown on the wizard's licence page, from the file the description names.
#include <vector>

#include "SetupDescription.h"

namespace setup {
namespace {
// A licence is a few pages of text; a larger file is not read.
constexpr DWORD kLargestLicence = 16 << 20;
}  // namespace

int ReadLicenseText(const SetupDescription& description, HWND control) {
    HANDLE file = CreateFileW(description.licencePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0 ||
        size > kLargestLicence) {
        CloseHandle(file);
        return 0;
    }
    std::vector<char> bytes(static_cast<size_t>(size) + 2, 0);
    DWORD got = 0;
    for (DWORD read = 0; got < size; got += read)
        if (!ReadFile(file, bytes.data() + got, size - got, &read, nullptr) || read == 0) break;
    CloseHandle(file);
    if (got < size) return 0;
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), -1, nullptr, 0);
    if (length <= 1) return 0;  // an empty file
    std::vector<WCHAR> text(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), -1, text.data(), length);
    SetWindowTextW(control, text.data());
    return 1;
}

}  // namespace setup
