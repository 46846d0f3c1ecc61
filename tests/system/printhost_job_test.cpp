// The print host run as its own process on a job whose spool file cannot take the stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <winplat/control/sandbox.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "PrinterInstall.h"

namespace printhost {
namespace {

// Runs the print host with the file size limit, its standard error into `log`; its exit code,
// or -1 when it did not end within a minute (it is then killed).
int RunPrintHost(const std::string& root, const std::string& output, const std::string& log,
                 rlim_t fileSizeLimit) {
    pid_t child = fork();
    if (child == 0) {
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(PRINTHOST_PATH, "printhost", "--root", root.c_str(), "--output", output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrintHostJob, ASpoolFileCutByAFileSizeLimitFailsTheJobAndLeavesNoStream) {
    winplat::control::Sandbox box;
    EnsurePrinterInstalled(XV20P_MODULE_DIR);  // before the limit: the modules are large
    const std::string output = box.Root() + "/card.prn";
    const std::string log = box.Root() + "/stderr.txt";
    // A card's stream is about 2 MB; its first 200 KB reach the spool file.
    EXPECT_EQ(RunPrintHost(box.Root(), output, log, 200 * 1024), 1);
    std::ifstream in(log);
    const std::string messages{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(messages.find("printhost: the job failed"), std::string::npos) << messages;
    // Neither the stream nor a temporary file beside it is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(box.Root()))
        EXPECT_NE(entry.path().filename().string().rfind("card.prn", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace printhost
