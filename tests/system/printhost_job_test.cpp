// The print host run as its own process: on a job whose spool file cannot take the stream, on a
// printer that does not answer, with a card setting that reaches the printer, and as a user
// without the right to read or write its files.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <winplat/control/sandbox.h>

#include <SimulatedPrinter.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "PrinterInstall.h"

namespace printhost {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kPort[] = u"USB001";  // the print host's printer's port

// Runs the print host with `args`, its standard error into `log`, after `prepare` has run in
// the child; its exit code, or -1 when it did not end within five minutes (it is then killed).
int RunPrintHost(const std::vector<std::string>& args, const std::string& log,
                 const std::function<void()>& prepare = {}) {
    std::vector<char*> argv{const_cast<char*>("printhost")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(err, 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (prepare) prepare();
        execv(PRINTHOST_PATH, argv.data());
        _exit(127);
    }
    if (child < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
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

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PrintHostJob, ASpoolFileCutByAFileSizeLimitFailsTheJobAndLeavesNoStream) {
    winplat::control::Sandbox box;
    EnsurePrinterInstalled(XV20P_MODULE_DIR);  // before the limit: the modules are large
    const std::string output = box.Root() + "/card.prn";
    const std::string log = box.Root() + "/stderr.txt";
    // A card's stream is about 2 MB; its first 200 KB reach the spool file.
    EXPECT_EQ(RunPrintHost({"--root", box.Root(), "--output", output}, log,
                           [] {
                               rlimit limit{200 * 1024, 200 * 1024};
                               setrlimit(RLIMIT_FSIZE, &limit);
                           }),
              1);
    const std::string messages = ReadText(log);
    EXPECT_NE(messages.find("printhost: " + output + ": the job failed"), std::string::npos)
        << messages;
    // Neither the stream nor a temporary file beside it is left behind.
    for (const auto& entry : fs::directory_iterator(box.Root()))
        EXPECT_NE(entry.path().filename().string().rfind("card.prn", 0), 0u) << entry.path();
}

// A printer that does not answer (unplugged): the Paper page shows no answers and its OK sends
// nothing, so the card prints with the sheet's values, and the print host says so.
TEST(PrintHostJob, APrinterThatDoesNotAnswerPrintsWithTheSheetsSettings) {
    winplat::control::Sandbox box;
    EnsurePrinterInstalled(XV20P_MODULE_DIR);
    monitor::KeepQueryLog(kPort);
    monitor::SimulatedPrinter printer = monitor::LoadSimulatedPrinter(kPort);
    printer.connected = false;
    ASSERT_TRUE(monitor::SaveSimulatedPrinter(kPort, printer));
    const std::string output = box.Root() + "/card.prn";
    const std::string log = box.Root() + "/stderr.txt";
    EXPECT_EQ(RunPrintHost({"--root", box.Root(), "--output", output, "--density", "90"}, log), 0);
    const std::string messages = ReadText(log);
    EXPECT_NE(messages.find("printhost: the printer did not answer"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("card 1 of 1 printed"), std::string::npos) << messages;
    EXPECT_GT(fs::file_size(output), 0u);
    for (const std::u16string& query : monitor::TakeQueryLog(kPort))
        EXPECT_NE(query.rfind(u"Set", 0), 0u);
}

// The print top offset is set on the Paper page like the other settings, and its OK sends it
// to the printer.
TEST(PrintHostJob, TheTopOffsetReachesThePrinter) {
    winplat::control::Sandbox box;
    EnsurePrinterInstalled(XV20P_MODULE_DIR);
    monitor::KeepQueryLog(kPort);
    const std::string log = box.Root() + "/stderr.txt";
    ASSERT_EQ(RunPrintHost({"--root", box.Root(), "--output", box.Root() + "/card.prn",
                            "--top-offset", "-3"},
                           log),
              0)
        << ReadText(log);
    const std::vector<std::u16string> queries = monitor::TakeQueryLog(kPort);
    EXPECT_NE(std::find(queries.begin(), queries.end(), u"SetTopOffsetOfQ417_-3"), queries.end());
}

// A user who may not read the picture, write the stream's folder or write the existing stream
// is told so, with the system's reason, and nothing is written. The print host runs as nobody.
TEST(PrintHostJob, FilesTheUserMayNotUseArePermissionDenied) {
    winplat::control::Sandbox box;
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const std::string root = box.Root() + "/printer";
    const std::string shut = box.Root() + "/shut";  // a folder nobody may not write
    fs::create_directories(root);
    fs::create_directories(shut);
    ASSERT_EQ(chown(root.c_str(), uid, gid), 0);
    chmod(box.Root().c_str(), 0755);
    chmod(shut.c_str(), 0755);
    const std::string picture = box.Root() + "/secret.bmp";
    std::ofstream(picture) << "BM";
    chmod(picture.c_str(), 0600);
    const std::string kept = box.Root() + "/open/kept.prn";  // a stream nobody may not write
    fs::create_directories(box.Root() + "/open");
    chmod((box.Root() + "/open").c_str(), 0777);
    std::ofstream(kept) << "earlier stream";
    chmod(kept.c_str(), 0644);
    const std::string secondPng = box.Root() + "/open/c-2.png";
    std::ofstream(secondPng) << "a user's picture";
    chmod(secondPng.c_str(), 0644);
    const std::string log = box.Root() + "/stderr.txt";
    const auto asNobody = [uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(126);
    };
    const std::string fresh = box.Root() + "/open/card.prn";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--output", fresh, picture}, picture + ": Permission denied"},
        {{"--output", shut + "/card.prn"}, shut + "/card.prn: Permission denied"},
        {{"--output", kept}, kept + ": Permission denied"},
        {{"--output", fresh, "--png", shut + "/card.png"}, shut + "/card.png: Permission denied"},
        {{"--output", fresh, "--png", box.Root() + "/open/c.png", "--cards", "2"},
         box.Root() + "/open/c-2.png: Permission denied"},
        {{"--output", fresh, "--sheet-png", shut + "/sheet.png"},
         shut + "/sheet.png: Permission denied"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--root", root};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunPrintHost(args, log, asNobody), 1) << c.message;
        const std::string messages = ReadText(log);
        EXPECT_NE(messages.find("printhost: " + c.message), std::string::npos) << messages;
    }
    EXPECT_EQ(ReadText(kept), "earlier stream");
    EXPECT_EQ(ReadText(secondPng), "a user's picture");
    EXPECT_FALSE(fs::exists(box.Root() + "/open/c.png"));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(fs::is_empty(shut));
    EXPECT_TRUE(fs::is_empty(root));  // checked before anything was installed
}

}  // namespace
}  // namespace printhost
