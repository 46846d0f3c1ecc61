// Licence files of arbitrary bytes, read into a text control like the licence page's, as the
// wizard reads them: a licence that has text before any zero byte is shown, with at most a
// character for each of those bytes; an empty one is not.
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <description/SetupDescription.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

constexpr char16_t kLicence[] = u"C:\\Disc\\Setup\\License.txt";

struct Page {
    winplat::control::Sandbox box;
    setup::SetupDescription description;
    Page() {
        CreateDirectoryW(u"C:\\Disc", nullptr);
        CreateDirectoryW(u"C:\\Disc\\Setup", nullptr);
        std::memcpy(description.licencePath, kLicence, sizeof kLicence);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Page page;
    std::ofstream(page.box.HostPath(kLicence), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    HWND text = CreateWindowExW(0, u"Edit", u"",
                                WS_POPUP | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 0,
                                0, 420, 180, nullptr, nullptr, nullptr, nullptr);
    const int shown = setup::ReadLicenseText(page.description, text);
    const size_t bytes = strnlen(reinterpret_cast<const char*>(data), size);
    const int length = GetWindowTextLengthW(text);
    DestroyWindow(text);
    if (shown != (bytes > 0 ? 1 : 0) ||
        (shown && (length < 1 || static_cast<size_t>(length) > bytes)))
        __builtin_trap();
    return 0;
}
