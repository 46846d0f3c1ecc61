/*
 * A test module whose exports report how many process attaches DllMain saw, count their own calls,
 * and return the instance handle DllMain received. It also carries version data, an ordinal table,
 * resources and a string table for the loader tests to read. The counters live in the module's own
 * data, so they start over only when the module is really unloaded and loaded again.
 */
#include <windows.h>
#include <winplat/module.h>

namespace {
int attaches = 0;
int calls = 0;  // starts at 0 again only after a real unload
HINSTANCE self = nullptr;
}  // namespace

// The version that the file-version tests read from this module's file.
WINPLAT_MODULE_VERSION = WinplatVersion(VFT_DLL, {1, 2, 3, 4}, {5, 6, 7, 8});
WINPLAT_MODULE_VERSION_STRINGS = WinplatVersionStrings(u"040904B0", u"FileDescription",
                                                       u"Loader probe", u"FileVersion", u"1.2.3.4");

WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ++attaches;
        self = instance;
    }
    return TRUE;
}

WINPLAT_EXPORT int ProbeCount() {
    return ++calls;
}
WINPLAT_EXPORT int ProbeAttaches() {
    return attaches;
}
WINPLAT_EXPORT HINSTANCE ProbeInstance() {
    return self;
}

// Ordinal 1 names ProbeCount and ordinal 7 names ProbeAttaches. No entry has ordinal 2, which the
// loader test expects to resolve to nothing.
WINPLAT_ORDINAL_TABLE = {{1, "ProbeCount"}, {7, "ProbeAttaches"}, {0, nullptr}};

namespace {
const unsigned char dialogBytes[] = {1, 0, 0xFF, 0xFF};
}  // namespace

WINPLAT_RESOURCE_TABLE = {{RT_DIALOG, MAKEINTRESOURCEW(101), dialogBytes, sizeof dialogBytes},
                          {u"SAMPLE", u"Picture", "BM", 2},
                          {nullptr, nullptr, nullptr, 0}};

WINPLAT_STRING_TABLE = {{1, u"SETUP Wizard"}, {17, u"Unsupported OS."}, {0, nullptr}};
