// The kernel's control calls: the sandbox that C:\ maps to and the modules installed into it,
// the clock, allocation faults, the OS version, debugger output, critical-section owners and the
// security that files were created with, FIFOs, the resource tables registered under an
// instance, the activation contexts and the restart.
#include <winplat/control/activation.h>
#include <winplat/control/clock.h>
#include <winplat/control/debug_output.h>
#include <winplat/control/files.h>
#include <winplat/control/memory.h>
#include <winplat/control/os_version.h>
#include <winplat/control/resources.h>
#include <winplat/control/restart.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/sync.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <thread>

#include "creation_security.h"
#include "file_replacement.h"
#include "restart_operations.h"
#include "state.h"

namespace fs = std::filesystem;

namespace winplat::control {

// mkdtemp fills in the XXXXXX part and creates the folder; its host path is then registered as the
// root that Windows paths map into.
Sandbox::Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "winplat-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a sandbox");
    root_ = pattern;
    kernel::SetSandboxRoot(root_);
}

// The root is cleared before the tree is removed; removal errors are swallowed through ec so the
// destructor does not throw.
Sandbox::~Sandbox() {
    kernel::SetSandboxRoot("");
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// An empty string means the path does not map into the sandbox.
std::string Sandbox::HostPath(std::u16string_view windowsPath) const {
    return MapPath(windowsPath).value_or("");
}

void UseSandboxRoot(const std::string& root) {
    kernel::SetSandboxRoot(root);
}

// The existing file is replaced, because failIfExists is false. The Windows path of the copy is
// returned: "/build/x.dll" into u"C:\\App" gives u"C:\\App\\x.dll".
std::u16string InstallModule(const std::string& hostFile, std::u16string_view windowsFolder) {
    auto folder = MapPath(windowsFolder);
    if (!folder) throw std::runtime_error("no such folder in the sandbox");
    fs::create_directories(*folder);
    fs::path target = fs::path(*folder) / fs::path(hostFile).filename();
    // Renamed into place: a process that has the installed module loaded keeps its pages.
    if (int error = kernel::CopyIntoPlace(hostFile, target.string(), false))
        throw std::runtime_error("cannot install " + hostFile + " as " + target.string() + ": " +
                                 std::strerror(error));
    return std::u16string(windowsFolder) + u"\\" + FromUtf8(fs::path(hostFile).filename().string());
}

void SetFakeClock(const SYSTEMTIME& localTime, ClockMode mode, int utcOffsetMinutes) {
    kernel::SetFakeClock(localTime, mode, utcOffsetMinutes);
}

void AdvanceClock(DWORD milliseconds) {
    kernel::AdvanceClock(milliseconds);
}

void UseRealClock() {
    kernel::UseRealClock();
}

size_t LiveMemoryBlocks() {
    return kernel::LiveMemoryBlocks();
}

size_t AllocationCalls() {
    return kernel::AllocationCalls();
}

void FailAllocation(int nth) {
    kernel::FailAllocation(nth);
}

void SetOsVersion(const OsVersion& version) {
    kernel::SetOsVersion(version);
}

OsVersion CurrentOsVersion() {
    return kernel::CurrentOsVersion();
}

std::vector<std::u16string> TakeDebugOutput() {
    return kernel::TakeDebugOutput();
}

bool HoldsCriticalSection(const CRITICAL_SECTION* section) {
    return kernel::HoldsCriticalSection(section);
}

std::optional<std::u16string> CreationSecurity(std::u16string_view windowsPath) {
    auto host = MapPath(windowsPath);
    // A path that does not map into the sandbox has no kept security, so nullopt.
    if (!host) return std::nullopt;
    return kernel::CreationSecurity(*host);
}

Fifo::Fifo(std::string hostPath) : path_(std::move(hostPath)) {
    // This throws if the path already exists; the 0666 mode is reduced by the process umask.
    if (mkfifo(path_.c_str(), 0666) != 0) throw std::runtime_error("cannot make a FIFO");
}

Fifo::~Fifo() {
    unlink(path_.c_str());
}

// `call` runs on another thread, and inTime records whether it returned within `limit`. The loop
// below then opens the FIFO's ends until the call returns, so the thread can always be joined; the
// answer is still the one taken at the limit.
bool Fifo::ReturnsWithin(const std::function<void()>& call, std::chrono::milliseconds limit) const {
    std::packaged_task<void()> task(call);
    std::future<void> returned = task.get_future();
    std::thread caller(std::move(task));
    bool inTime = returned.wait_for(limit) == std::future_status::ready;
    // Our reader lets a waiting writer go on and takes what it writes (it stays open until the
    // call returns, so no write meets a closed pipe); our writer, closed at once, lets a waiting
    // reader go on to the end of the data.
    int reader = -1;
    while (returned.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (reader < 0) reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // A non-blocking write open fails while no reader has the FIFO open. The reader is opened
        // first in the same round, so this open finds one.
        int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) close(writer);
    }
    caller.join();
    if (reader >= 0) close(reader);
    return inTime;
}

void RegisterResources(HINSTANCE instance, const WINPLAT_RESOURCE* resources,
                       const WINPLAT_STRING* strings) {
    kernel::RegisterResources(instance, resources, strings);
}

std::optional<ActivationContext> DescribeActivationContext(HANDLE context) {
    return kernel::DescribeActivationContext(context);
}

size_t LiveActivationContexts() {
    return kernel::LiveActivationContexts();
}

std::vector<RestartOperation> PendingRestartOperations() {
    return kernel::RestartOperations();
}

namespace {

// The command lines of the RunOnce key's text values, each deleted as it is taken.
std::vector<std::u16string> TakeRunOnceCommands(HKEY root) {
    HKEY key = nullptr;
    // KEY_ALL_ACCESS is asked for because values are deleted later. A missing RunOnce key gives no
    // commands.
    if (RegOpenKeyExW(root, u"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0,
                      KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return {};
    std::vector<std::pair<std::u16string, std::u16string>> entries;  // name, command line
    WCHAR name[256];
    std::vector<BYTE> data(65536);
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 256, size = DWORD(data.size()), type = 0;
        LONG r = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        if (r == ERROR_NO_MORE_ITEMS) break;
        // Values that fail to read (for instance, a name or data too long for these buffers) and
        // values that are not text are skipped, and stay in the key.
        if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        // size is in bytes, two per char16_t. The text is cut at its first NUL; when there is
        // none, find gives npos and min keeps the whole text.
        std::u16string line(size / 2, u'\0');
        std::memcpy(line.data(), data.data(), line.size() * 2);
        line.resize(std::min(line.size(), line.find(u'\0')));
        entries.emplace_back(name, line);
    }
    std::vector<std::u16string> commands;
    // Values are deleted only after enumeration has ended, because deleting while enumerating by
    // index would shift later values and skip some.
    for (const auto& [valueName, line] : entries) {
        RegDeleteValueW(key, valueName.c_str());
        commands.push_back(line);
    }
    RegCloseKey(key);
    return commands;
}

RunOnceProgram Start(const std::u16string& commandLine, DWORD waitLimitMs) {
    RunOnceProgram program{commandLine};
    // CreateProcessW takes a writable command line, so a copy is passed.
    std::u16string writable = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        // On a failed start only startError is set, and exitCode keeps its default.
        program.startError = GetLastError();
        return program;
    }
    // The wait's result is ignored: a program still running at the limit is not waited for
    // further, and its exit code is read as it stands.
    WaitForSingleObject(process.hProcess, waitLimitMs);
    GetExitCodeProcess(process.hProcess, &program.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return program;
}

}  // namespace

// Pending restart operations are applied in the order recorded, then forgotten. After that, the
// RunOnce commands of HKEY_LOCAL_MACHINE run before those of HKEY_CURRENT_USER, one at a time,
// each waited for before the next starts.
std::vector<RunOnceProgram> SimulateRestart(DWORD waitLimitMs) {
    for (const auto& operation : kernel::RestartOperations())
        kernel::ApplyRestartOperation(operation);
    kernel::ForgetRestartOperations();
    std::vector<RunOnceProgram> started;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        for (const auto& line : TakeRunOnceCommands(root))
            started.push_back(Start(line, waitLimitMs));
    return started;
}

}  // namespace winplat::control
