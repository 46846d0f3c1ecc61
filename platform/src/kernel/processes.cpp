// Processes: a program of the sandbox runs as a host process, spawned without a shell, with the
// command line and the sandbox root passed through its environment. A reaper thread waits for
// the host process and signals the handles, so they can be waited on like threads; a wait they
// satisfy returns once the reaper is gone.
#include <windows.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "host_errors.h"
#include "signalling_thread.h"
#include "waitable.h"

// The process's own environment, which ChildEnvironment copies into each child's environment.
extern char** environ;

namespace winplat::kernel {
namespace {

// One of these is shared by the reaper thread and by both handles of a spawned program. Reap
// writes ended and exitCode while holding WaitMutex.
struct ProcessState {
    pid_t pid = 0;
    bool ended = false;
    // This stays STILL_ACTIVE until Reap stores the real code, so GetExitCodeProcess reports
    // STILL_ACTIVE while the program runs.
    DWORD exitCode = STILL_ACTIVE;
    SignallingThread reaper;
};

// The process handle and the handle of its first thread: both signalled when the program ends.
class Process : public Waitable {
  public:
    // The process handle and the thread handle hold the same state, so a single reap signals both
    // of them.
    explicit Process(std::shared_ptr<ProcessState> state) : state_(std::move(state)) {}
    bool IsSignaled(DWORD) const override { return state_->ended; }
    // Joins the reaper thread, so a wait this handle satisfied returns only once that thread is
    // gone. Later calls return at once.
    void Settle() override { state_->reaper.AwaitEnd(); }
    DWORD ExitCode() const {
        // Taken because Reap writes exitCode under this same lock.
        std::lock_guard lock(WaitMutex());
        return state_->exitCode;
    }

  private:
    std::shared_ptr<ProcessState> state_;
};

// Runs on the reaper thread. The lambda's copy of the shared pointer keeps the state alive even if
// both handles are closed first.
void Reap(std::shared_ptr<ProcessState> state) {
    int status = 0;
    // Retries the wait for as long as a signal interrupts it.
    while (waitpid(state->pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(WaitMutex());
    // For example, exit(3) gives 3, and being killed by signal 9 gives 0xC0000009. Any other
    // status gives 0xC0000000.
    state->exitCode = WIFEXITED(status)     ? DWORD(WEXITSTATUS(status))
                      : WIFSIGNALED(status) ? 0xC0000000u + DWORD(WTERMSIG(status))
                                            : 0xC0000000u;
    // Set after exitCode and under the same lock, so a waiter that finds the handle signalled
    // reads the final code.
    state->ended = true;
    // Called with the lock still held and after ended is set, so woken waiters find both handles
    // signalled.
    WakeWaiters();
}

// The host file of a program, made executable for the host (Windows has no such bit, so a copy
// made by CopyFileW runs as well); an error when it is no host executable.
std::optional<std::string> ProgramFile(std::u16string_view program, DWORD& error) {
    // When the Windows path has no host counterpart, this yields nothing, which is reported as
    // ERROR_PATH_NOT_FOUND.
    auto host = MapPath(program);
    struct stat st;
    if (!host) {
        error = ERROR_PATH_NOT_FOUND;
    } else if (stat(host->c_str(), &st) != 0) {
        error = ErrorFromErrno(errno, *host);
    } else if (!S_ISREG(st.st_mode)) {
        // A folder or other non-regular file cannot be run.
        error = ERROR_ACCESS_DENIED;
    } else {
        char magic[4] = {};
        // A file shorter than four bytes leaves zeros in magic, so the comparison below fails.
        std::ifstream(*host, std::ios::binary).read(magic, 4);
        // Compares against the four bytes that every ELF file starts with.
        if (std::memcmp(magic,
                        "\x7F"
                        "ELF",
                        4) != 0) {
            error = ERROR_BAD_EXE_FORMAT;
        } else if (!(st.st_mode & S_IXUSR) &&
                   chmod(host->c_str(), st.st_mode | S_IXUSR | S_IXGRP | S_IXOTH) != 0) {
            error = ERROR_ACCESS_DENIED;
        } else {
            return host;
        }
    }
    return std::nullopt;
}

// The caller's environment with the child's command line and sandbox root set.
std::vector<std::string> ChildEnvironment(std::u16string_view commandLine) {
    // Any inherited command-line or WINPLAT_ROOT variable is dropped, so the child sees only the
    // two values appended below.
    const std::string line = std::string(kCommandLineVariable) + "=";
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        if (std::strncmp(*v, line.c_str(), line.size()) != 0 &&
            std::strncmp(*v, "WINPLAT_ROOT=", 13) != 0)
            variables.emplace_back(*v);
    }
    // The whole command line is passed unchanged alongside argv, so the child can read it exactly
    // as the caller wrote it.
    variables.push_back(line + ToUtf8(commandLine));
    variables.push_back("WINPLAT_ROOT=" + SandboxRoot());
    return variables;
}

BOOL Spawn(const std::string& program, std::u16string_view commandLine,
           const std::optional<std::string>& folder, LPPROCESS_INFORMATION information) {
    // argv[0] is the host file rather than the first word of the command line. The other words
    // follow as SplitCommandLine splits them.
    std::vector<std::string> arguments{program};
    auto split = SplitCommandLine(commandLine);
    for (size_t i = 1; i < split.size(); ++i) arguments.push_back(ToUtf8(split[i]));
    std::vector<std::string> variables = ChildEnvironment(commandLine);
    // These point into arguments and variables, which therefore must stay alive until posix_spawn
    // returns.
    std::vector<char*> argv, envp;
    for (auto& a : arguments) argv.push_back(a.data());
    for (auto& v : variables) envp.push_back(v.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Makes the child start in the mapped folder that CreateProcessW already checked.
    if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
    auto state = std::make_shared<ProcessState>();
    // posix_spawn returns an error number rather than setting errno.
    int result =
        posix_spawn(&state->pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        // ENOEXEC is reported with the same error that ProgramFile gives for a file that is not
        // ELF.
        SetLastError(result == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ErrorFromErrno(result, program));
        return FALSE;
    }
    // The reaper starts only after a successful spawn and before any handle exists. As a result,
    // no wait can see the state without its reaper running.
    state->reaper.Start([state] { Reap(state); });
    information->hProcess = AddHandle(std::make_shared<Process>(state));
    information->hThread = AddHandle(std::make_shared<Process>(state));
    information->dwProcessId = static_cast<DWORD>(state->pid);
    // The host process has no separate id for its first thread, so both ids are the pid.
    information->dwThreadId = static_cast<DWORD>(state->pid);
    return TRUE;
}

}  // namespace
}  // namespace winplat::kernel

using namespace winplat::kernel;

WINPLAT_API BOOL WINAPI CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                                       LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                       LPSECURITY_ATTRIBUTES lpThreadAttributes,
                                       BOOL bInheritHandles, DWORD dwCreationFlags,
                                       LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory,
                                       LPSTARTUPINFOW lpStartupInfo,
                                       LPPROCESS_INFORMATION lpProcessInformation) {
    // Among the creation flags, only NORMAL_PRIORITY_CLASS is accepted. A caller-supplied
    // environment is refused, because ChildEnvironment builds the child's environment.
    if ((!lpApplicationName && !lpCommandLine) || !lpStartupInfo || !lpProcessInformation ||
        (dwCreationFlags & ~DWORD(NORMAL_PRIORITY_CLASS)) || lpEnvironment) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // When both are given, lpApplicationName names the file and the command line is still what the
    // child receives.
    const std::u16string commandLine = lpCommandLine ? lpCommandLine : lpApplicationName;
    std::u16string program;
    if (lpApplicationName) {
        program = lpApplicationName;
    } else {
        auto arguments = SplitCommandLine(commandLine);
        if (!arguments.empty()) program = arguments[0];
        // As on Windows, a first word without an extension names an ".exe".
        size_t name = program.find_last_of(u"\\/:");
        if (!program.empty() && program.find(u'.', name == program.npos ? 0 : name) == program.npos)
            program += u".exe";
    }
    // An empty command line, or one with no first word, leaves no program to run.
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    DWORD error = ERROR_SUCCESS;
    auto host = ProgramFile(program, error);
    if (!host) {
        SetLastError(error);
        return FALSE;
    }
    std::optional<std::string> folder;
    if (lpCurrentDirectory) {
        // The folder is mapped and checked to be an existing directory before spawning, so a bad
        // folder fails here with ERROR_DIRECTORY.
        folder = winplat::MapPath(lpCurrentDirectory);
        struct stat st;
        if (!folder || stat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    return Spawn(*host, commandLine, folder, lpProcessInformation);
}

WINPLAT_API BOOL WINAPI CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                                       LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                       LPSECURITY_ATTRIBUTES lpThreadAttributes,
                                       BOOL bInheritHandles, DWORD dwCreationFlags,
                                       LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                                       LPSTARTUPINFOA lpStartupInfo,
                                       LPPROCESS_INFORMATION lpProcessInformation) {
    // The remaining null checks are left to CreateProcessW.
    if (!lpStartupInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto wide = [](LPCSTR text) {
        // A null pointer stays null, so CreateProcessW's own checks still see it.
        return text ? std::optional(winplat::FromUtf8(text)) : std::nullopt;
    };
    auto application = wide(lpApplicationName);
    auto commandLine = wide(lpCommandLine);
    auto folder = wide(lpCurrentDirectory);
    // CreateProcessW only checks that its startup info is non-null, so copying these two fields is
    // enough.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = lpStartupInfo->dwFlags;
    startup.wShowWindow = lpStartupInfo->wShowWindow;
    return CreateProcessW(application ? application->c_str() : nullptr,
                          commandLine ? commandLine->data() : nullptr, lpProcessAttributes,
                          lpThreadAttributes, bInheritHandles, dwCreationFlags, lpEnvironment,
                          folder ? folder->c_str() : nullptr, &startup, lpProcessInformation);
}

WINPLAT_API BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    // Thread handles from CreateProcessW are also Process objects, so they are accepted here as
    // well.
    auto process = LookupHandleAs<Process>(hProcess);
    if (!process) return FALSE;
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = process->ExitCode();
    return TRUE;
}
