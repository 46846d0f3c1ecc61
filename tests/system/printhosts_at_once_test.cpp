// Print hosts started together on one sandbox, as a user's programs meet at the spooler: on a
// fresh sandbox they all install the printer at once, and one of them may install the driver
// files again (from another module folder) while the others print. Every run prints the card,
// byte for byte the card printed alone; none crashes or hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <winplat/control/sandbox.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kHosts = 4;
constexpr int kRounds = 4;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A print host started with `arguments`, its standard error into `log`.
pid_t Start(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(err, 2);
    dup2(null, 1);
    std::vector<char*> argv{const_cast<char*>("printhost")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PRINTHOST_PATH, argv.data());
    _exit(127);
}

struct Ended {
    bool hung = false;  // killed after the wait's bound
    int status = 0;
};

// Waits for each host; one that has not ended within two minutes of the start is killed. Each
// wait ends as its host does; a watchdog that wakes once at the bound kills the hosts not yet
// reaped that are still running (one that has ended keeps its id until it is reaped).
std::vector<Ended> WaitAll(const std::vector<pid_t>& hosts) {
    std::vector<Ended> ended(hosts.size());
    std::vector<bool> reaped(hosts.size());
    std::mutex mutex;
    std::condition_variable allEnded;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (allEnded.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) return;
        for (size_t i = 0; i < hosts.size(); ++i) {
            siginfo_t info{};
            if (!reaped[i] && waitid(P_PID, hosts[i], &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == 0) {
                ended[i].hung = true;
                kill(hosts[i], SIGKILL);
            }
        }
    });
    for (size_t i = 0; i < hosts.size(); ++i) {
        int status = 0;
        waitpid(hosts[i], &status, 0);
        std::lock_guard lock(mutex);
        ended[i].status = status;
        reaped[i] = true;
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    allEnded.notify_one();
    watchdog.join();
    return ended;
}

class PrintHostsAtOnce : public ::testing::Test {
  protected:
    // The card printed by a print host alone, on a sandbox of its own.
    PrintHostsAtOnce() {
        const std::string root = box.Root() + "/alone";
        const auto ended =
            WaitAll({Start({"--root", root, "--output", root + ".prn"}, root + ".log")});
        EXPECT_TRUE(WIFEXITED(ended[0].status) && WEXITSTATUS(ended[0].status) == 0)
            << Read(root + ".log");
        card = Read(root + ".prn");
        EXPECT_FALSE(card.empty());
    }

    // Starts the hosts, the extra arguments of each given, and checks every outcome.
    void RunRound(const std::string& root, const std::vector<std::vector<std::string>>& extra) {
        std::vector<pid_t> hosts;
        std::vector<std::string> outputs, logs;
        for (size_t i = 0; i < extra.size(); ++i) {
            outputs.push_back(root + "-" + std::to_string(i) + ".prn");
            logs.push_back(root + "-" + std::to_string(i) + ".log");
            std::vector<std::string> arguments{"--root", root, "--output", outputs.back()};
            arguments.insert(arguments.end(), extra[i].begin(), extra[i].end());
            hosts.push_back(Start(arguments, logs.back()));
        }
        const auto ended = WaitAll(hosts);
        for (size_t i = 0; i < hosts.size(); ++i) {
            SCOPED_TRACE(logs[i]);
            const std::string log = Read(logs[i]);
            EXPECT_FALSE(ended[i].hung) << log;
            EXPECT_FALSE(WIFSIGNALED(ended[i].status))
                << "signal " << WTERMSIG(ended[i].status) << "\n"
                << log;
            ASSERT_TRUE(WIFEXITED(ended[i].status) && WEXITSTATUS(ended[i].status) == 0) << log;
            EXPECT_TRUE(Read(outputs[i]) == card) << "a different card\n" << log;
        }
    }

    winplat::control::Sandbox box;
    std::string card;
};

TEST_F(PrintHostsAtOnce, OnAFreshSandboxEachPrintsTheCard) {
    for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunRound(box.Root() + "/fresh" + std::to_string(round),
                 std::vector<std::vector<std::string>>(kHosts));
    }
}

// The other module folder holds the same modules with bytes after their end, which their loader
// never reads: the driver files differ, so every host installs them again, one from that folder,
// the others from the build's, while the others print.
TEST_F(PrintHostsAtOnce, ThePrintingOnesGoOnWhileAnotherInstallsTheDriverFilesAgain) {
    const std::string other = box.Root() + "/modules";
    fs::create_directories(other);
    for (const char* name : {"GD7XV20P.dll", "UI7XV20P.dll", "CFXV20P.dll", "CMXV20P.dll",
                             "IPXV20P.dll", "QMXV20P.dll", "XV20P-00.icc",
                             "sRGB_IEC61966-2-1_black_scaled.icc", "XV20PLM.dll", "compstui.dll"}) {
        fs::copy_file(fs::path(XV20P_MODULE_DIR) / name, fs::path(other) / name);
        if (fs::path(name).extension() == ".dll")
            std::ofstream(fs::path(other) / name, std::ios::app) << "another build";
    }
    const std::string root = box.Root() + "/installed";
    RunRound(root, {{}});
    std::vector<std::vector<std::string>> extra(kHosts);
    extra[0] = {"--modules", other};
    for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunRound(root, extra);
    }
}

}  // namespace
