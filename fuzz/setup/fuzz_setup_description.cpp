// Reads a description file of arbitrary bytes for a Windows version, loads every entry it lists
// and asks every question the install and uninstall steps ask of it. The input's first byte
// picks the version (its major number, 1 to 24, or 0 for none that the reader knows); the rest
// is the file.
#include <windows.h>
#include <winplat/control/sandbox.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <description/SetupDescription.h>
#include <WizardModule.h>

#include <cstdint>
#include <string>

namespace {

struct Disc {
    winplat::control::Sandbox box;
    HMODULE module = LoadLibraryW(
        winplat::control::InstallModule(XV20P_MODULE_DIR "/SetupProbe.dll", u"C:\\Disc\\Setup")
            .c_str());
    Disc() { setup::SetWizardModule(module); }
};

void AskEverything(setup::SetupDescription& d) {
    using namespace setup;
    for (int row = 0; row < DriverEntryCount(d); ++row) {
        LoadDriverEntry(d, row);
        DriverModelName(d, row);
        PrinterOptionServiceName(d, row);
        LangMonOptionServiceName(d, row);
        DeviceMetadataSection(d, row);
        for (int n = 1; n <= 3; ++n)
            for (int is64 : {0, 1}) AdditionalDriverOsMajor(d, n, row, is64);
        for (int k = 0; k < DriverPortMonitorCount(d, row); ++k) {
            LoadPortMonitorEntry(d, row, k);
            PortMonitorName(d, row, k);
            PortMonOptionServiceName(d, row, k);
            for (int m = 0; m < PortMonitorWdmCount(d, row, k); ++m) {
                LoadWdmEntry(d, row, k, m);
                WdmName(d, row, k, m);
            }
        }
    }
}

// Each input is a file of its own modification time, long past, as a description on a disc is:
// the platform reads it once, not once for each key the reader asks for. The file is written in
// place and then cut to its size: a file cut to nothing and written again is flushed to the disk
// when it is closed, which would cost more than reading it.
void WriteWithItsOwnTime(const std::string& path, const uint8_t* data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t written = 0;
    while (written < size) {
        ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ftruncate(fd, static_cast<off_t>(written));
    static long long inputs = 0;
    ++inputs;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {1'000'000'000 + inputs / 1'000'000'000, inputs % 1'000'000'000}};
    futimens(fd, times);
    close(fd);
}

constexpr WCHAR kDescription[] = u"C:\\Disc\\Setup\\KvSetup.ini";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Disc disc;
    static const std::string path = disc.box.HostPath(kDescription);
    if (size == 0) return 0;
    const DWORD os = (data[0] % 25u) << 8;
    WriteWithItsOwnTime(path, data + 1, size - 1);
    setup::SetupDescription description;
    if (setup::ParseSetupDescription(description, os, u"KvSetup.ini")) AskEverything(description);
    // The description is left empty and read once more, so that what the platform keeps of the
    // file is the same small content after every input: an input frees as many blocks as it
    // allocates, and libFuzzer's leak check (which runs an input again, and may scan the heap,
    // when it does not) is left for real leaks.
    static const uint8_t nothing[1] = {};
    WriteWithItsOwnTime(path, nothing, 0);
    GetPrivateProfileIntW(u"Information", u"Version", 0, kDescription);
    return 0;
}
