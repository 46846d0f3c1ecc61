// Feeds arbitrary settings records through command 1 and a small page pass, with real profiles
// beside the module. The first bytes of the input choose the profiles, the region and whether
// the record keeps its own size and tag.
#include <windows.h>

#include <FilterInterface.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filter_module.h"

namespace {

constexpr int32_t kWidth = 24;
constexpr int32_t kHeight = 16;

// The module loaded from the fixture's sandbox.
struct Module : filter_test::FilterModule {
    Module() {
        Load();
        // References of our own keep the libraries loaded between handles: the fuzzer's
        // coverage counters must not be unloaded under it.
        for (const char* name : {"CMXV20P.dll", "IPXV20P.dll", "QMXV20P.dll"})
            if (!LoadLibraryA(WindowsPath(name).c_str())) __builtin_trap();
    }
};

// Replaces a path field unless the choice keeps the fuzzed bytes.
void ChoosePath(char (&field)[FILTER_PROFILE_PATH_SIZE], uint8_t choice, const Module& m) {
    static const char* const kFiles[] = {nullptr, "sRGB_IEC61966-2-1_black_scaled.icc",
                                         "XV20P-00.icc", "CMYK.icc", "missing.icc"};
    const char* file = kFiles[choice % 5];
    if (!file) return;
    const std::string path = m.WindowsPath(file);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, path.data(), path.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Module m;
    constexpr size_t kHeader = 6;
    if (size < kHeader) return 0;
    const uint8_t* choice = data;
    std::vector<uint8_t> record(FILTER_SETTINGS_SIZE, 0);
    std::memcpy(record.data(), data + kHeader, std::min(size - kHeader, record.size()));
    FilterSettings settings;
    std::memcpy(&settings, record.data(), sizeof settings);
    if (!(choice[0] & 1)) {
        settings.recordSize = FILTER_SETTINGS_SIZE;
        settings.recordTag = FILTER_SETTINGS_TAG;
    }
    ChoosePath(settings.inputProfile, choice[1], m);
    ChoosePath(settings.outputProfile, choice[1] / 5, m);

    FilterHandle* handle = m.api.open(nullptr);
    if (!handle) __builtin_trap();
    int32_t recordSize = FILTER_SETTINGS_SIZE;
    m.api.preference(handle, FILTER_PREF_SET, 0, &settings, &recordSize, nullptr);
    std::vector<uint8_t> page(3 * kWidth * kHeight);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7);
    if (m.api.initpage(handle, kWidth, kHeight, choice[0] >> 7, nullptr)) {
        // Region sizes and place from the input, often outside the page.
        const uint32_t rw = choice[2] % 32, rh = choice[3] % 24, rx = choice[4] % 32,
                       ry = choice[5] % 24;
        m.api.filterDo(handle, page.data(), rw, rh, rx, ry, nullptr);
    }
    FilterSettings back;
    int32_t backSize = sizeof back;
    m.api.preference(handle, FILTER_PREF_GET, 0, &back, &backSize, nullptr);
    m.api.close(handle);
    m.api.disposPtr(handle);
    return 0;
}
