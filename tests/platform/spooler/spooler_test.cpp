/*
 * Tests the sandbox's print spooler through the Win32 printer calls. It covers opening printers by
 * name, the size-query protocol of GetPrinterW and GetPrinterDriverW, printer data, and job output
 * and job records. It also covers injected write faults, real disk limits, and jobs left by
 * processes that are gone. Before each test the fixture installs one printer, kName, with a driver
 * and a default DEVMODE in a fresh Sandbox. Control calls such as SetPrinterAttributes,
 * SetWriteFaults, Jobs and JobOutput change or read that printer from the test's side. Tests that
 * need a second process fork, do their part in the child and report through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <winplat/control/sandbox.h>
#include <winplat/control/spooler.h>
#include <winplat/paths.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace winplat::control;

namespace {

// Turns a null string pointer into "(null)", so a failed comparison prints something readable.
std::u16string Text(LPCWSTR s) {
    return s ? std::u16string(s) : std::u16string(u"(null)");
}

// A DEVMODE of `extra` driver bytes whose bytes count up from `seed`.
std::vector<BYTE> SomeDevmode(WORD extra, BYTE seed) {
    // The pattern counts up modulo 256 across the whole block, DEVMODE fields and driver bytes
    // alike.
    std::vector<BYTE> bytes(sizeof(DEVMODEW) + extra);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(seed + i);
    DEVMODEW dm = {};
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmDriverExtra = extra;
    // Only the two size fields get real values, two bytes each, so the block's sizes agree with
    // its length: 220 + 16 = 236 bytes for SomeDevmode(16, 3).
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmSize), &dm.dmSize, 2);
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmDriverExtra), &dm.dmDriverExtra, 2);
    return bytes;
}

class Spooler : public ::testing::Test {
  protected:
    // Runs after box_ exists, so the printer is installed into this test's sandbox; no attributes
    // are given, and the printer then reports PRINTER_ATTRIBUTE_LOCAL |
    // PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS.
    void SetUp() override {
        PrinterSetup setup;
        setup.name = kName;
        setup.driver.name = u"Brelk XV20P";
        setup.driver.driverPath = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\GD7XV20P.dll";
        setup.driver.configFile = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\UI7XV20P.dll";
        setup.driver.dataFile = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Q417.ini";
        setup.driver.dependentFiles = {u"CFXV20P.dll", u"CMXV20P.dll"};
        setup.defaultDevmode = SomeDevmode(16, 3);
        InstallPrinter(setup);
    }

    // With access 0 no PRINTER_DEFAULTSW is passed, a plain use; PRINTER_ALL_ACCESS gives the
    // handle that may set printer data.
    HANDLE Open(ACCESS_MASK access = 0) {
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, access};
        HANDLE h = nullptr;
        EXPECT_TRUE(OpenPrinterW(name_.data(), &h, access ? &defaults : nullptr));
        return h;
    }

    // GetPrinterW through the size query, as callers do.
    std::vector<BYTE> Info(HANDLE h, DWORD level) {
        DWORD needed = 0;
        // The size query must fail with ERROR_INSUFFICIENT_BUFFER and set needed; the second call
        // then has exactly that room.
        EXPECT_FALSE(GetPrinterW(h, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
        std::vector<BYTE> block(needed);
        EXPECT_TRUE(GetPrinterW(h, level, block.data(), needed, &needed));
        return block;
    }

    // Also the driver's name; name_ holds a writable copy because OpenPrinterW takes a non-const
    // string.
    static constexpr char16_t kName[] = u"Brelk XV20P";
    // Each test's own sandbox, so printers, jobs and spool files start anew.
    Sandbox box_;
    std::u16string name_ = kName;
};

TEST_F(Spooler, OpensInstalledPrintersByNameWithoutRegardToCase) {
    std::u16string other = u"brelk xv20p";
    HANDLE h = nullptr;
    // The lower-case spelling opens the printer installed as kName.
    ASSERT_TRUE(OpenPrinterW(other.data(), &h, nullptr));
    EXPECT_TRUE(ClosePrinter(h));

    std::u16string unknown = u"Another printer";
    // Preset to a non-null value to see that a failed open clears it.
    h = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(unknown.data(), &h, nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PRINTER_NAME});
    EXPECT_EQ(h, nullptr);

    // Closing the null handle left by the failed open is refused.
    EXPECT_FALSE(ClosePrinter(h));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST_F(Spooler, RefusesAdministrationWhereTheTestSaysSo) {
    // From here on the printer refuses opens asking for PRINTER_ALL_ACCESS.
    SetGrantsAdminister(kName, false);
    HANDLE h = nullptr;
    PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    EXPECT_FALSE(OpenPrinterW(name_.data(), &h, &all));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(h, nullptr);
    ClosePrinter(Open());  // using the printer is still allowed
}

TEST_F(Spooler, EveryLevelFollowsTheSizeQueryProtocol) {
    HANDLE h = Open();
    // Levels 2, 4 and 5 are served; for each, a buffer one byte short fails and reports the same
    // needed size again.
    for (DWORD level : {2u, 4u, 5u}) {
        SCOPED_TRACE(level);
        DWORD needed = 0;
        EXPECT_FALSE(GetPrinterW(h, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
        std::vector<BYTE> block(needed);
        DWORD again = 0;
        EXPECT_FALSE(GetPrinterW(h, level, block.data(), needed - 1, &again));
        EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
        EXPECT_EQ(again, needed);
        EXPECT_TRUE(GetPrinterW(h, level, block.data(), needed, &again));
    }
    DWORD needed = 0;
    // Level 3 is refused with ERROR_INVALID_LEVEL instead of a size.
    EXPECT_FALSE(GetPrinterW(h, 3, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_LEVEL});
    ClosePrinter(h);
}

TEST_F(Spooler, PrinterInfoHoldsItsStringsAndDevmodeInsideTheBlock) {
    HANDLE h = Open();
    std::vector<BYTE> block = Info(h, 2);
    // The block holds the structure and everything its pointers refer to.
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block.data());
    EXPECT_EQ(Text(info->pPrinterName), kName);
    EXPECT_EQ(Text(info->pDriverName), u"Brelk XV20P");
    EXPECT_EQ(Text(info->pPortName), u"USB001");
    EXPECT_EQ(Text(info->pPrintProcessor), u"winprint");
    EXPECT_EQ(info->Attributes, DWORD{PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS});
    const BYTE* devmode = reinterpret_cast<const BYTE*>(info->pDevMode);
    // pDevMode must point into the block: 220 bytes of DEVMODEW plus the 16 driver bytes from
    // SetUp, compared byte for byte with the stored pattern.
    ASSERT_GE(devmode, block.data());
    ASSERT_LE(devmode + 220 + 16, block.data() + block.size());
    EXPECT_EQ(std::vector<BYTE>(devmode, devmode + 236), SomeDevmode(16, 3));

    // Changes the attributes while h is open; levels 4 and 5 must show the new value.
    SetPrinterAttributes(kName, PRINTER_ATTRIBUTE_RAW_ONLY);
    for (DWORD level : {4u, 5u}) {
        std::vector<BYTE> other = Info(h, level);
        DWORD attributes = level == 4
                               ? reinterpret_cast<const PRINTER_INFO_4W*>(other.data())->Attributes
                               : reinterpret_cast<const PRINTER_INFO_5W*>(other.data())->Attributes;
        EXPECT_EQ(attributes, DWORD{PRINTER_ATTRIBUTE_RAW_ONLY}) << level;
    }
    ClosePrinter(h);
}

TEST_F(Spooler, APrinterWithoutADevmodeOrWithABrokenOneReportsNone) {
    HANDLE h = Open();
    std::vector<BYTE> shortOfItsSizes = SomeDevmode(16, 3);
    // 230 bytes, short of the 236 its own size fields claim.
    shortOfItsSizes.resize(230);
    // Neither a missing DEVMODE nor a broken one may give a pointer.
    for (const auto& stored : {std::vector<BYTE>(), shortOfItsSizes}) {
        SetDefaultDevmode(kName, stored);
        std::vector<BYTE> block = Info(h, 2);
        EXPECT_EQ(reinterpret_cast<const PRINTER_INFO_2W*>(block.data())->pDevMode, nullptr);
    }
    ClosePrinter(h);
}

TEST_F(Spooler, DriverInfoNamesTheDriverFiles) {
    HANDLE h = Open();
    DWORD needed = 0;
    // The same size-query protocol as GetPrinterW, here for DRIVER_INFO_3W.
    EXPECT_FALSE(GetPrinterDriverW(h, nullptr, 3, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    std::vector<BYTE> block(needed);
    ASSERT_TRUE(GetPrinterDriverW(h, nullptr, 3, block.data(), needed, &needed));
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(block.data());
    EXPECT_EQ(info->cVersion, 3u);
    EXPECT_EQ(Text(info->pEnvironment), u"Windows x64");
    EXPECT_EQ(Text(info->pDriverPath),
              u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\GD7XV20P.dll");
    EXPECT_EQ(Text(info->pConfigFile),
              u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\UI7XV20P.dll");
    // SetUp gives no help file, reported as null.
    EXPECT_EQ(info->pHelpFile, nullptr);
    // The dependent files come back as a list of terminated names; the first 24 characters cover
    // both 11-character names with their terminators.
    EXPECT_EQ(std::u16string(info->pDependentFiles, 24),
              std::u16string(u"CFXV20P.dll\0CMXV20P.dll\0\0", 24));

    std::u16string otherEnvironment = u"Windows NT x86";
    // Only the printer's own environment, Windows x64, is served.
    EXPECT_FALSE(GetPrinterDriverW(h, otherEnvironment.data(), 3, block.data(), needed, &needed));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_ENVIRONMENT});
    EXPECT_FALSE(GetPrinterDriverW(h, nullptr, 7, block.data(), needed, &needed));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_LEVEL});
    ClosePrinter(h);
}

TEST_F(Spooler, DriverDirectoryNeedsRoomForItsTerminator) {
    std::u16string expected = u"C:\\Windows\\System32\\spool\\drivers\\x64";
    DWORD needed = 0;
    // Asks for the directory's size in bytes: 2 per character, the terminator included.
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed));
    EXPECT_EQ(needed, (expected.size() + 1) * 2);
    // Filled with x, so only a copied terminator ends the string read below.
    std::vector<WCHAR> buffer(expected.size() + 1, u'x');
    auto* bytes = reinterpret_cast<LPBYTE>(buffer.data());
    // One byte short of needed, room for the characters but not the whole terminator, is refused.
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, bytes, needed - 1, &needed));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, bytes, needed, &needed));
    EXPECT_EQ(std::u16string(buffer.data()), expected);
}

TEST_F(Spooler, PrinterDataFollowsTheRegistryRules) {
    // The handle opened with PRINTER_ALL_ACCESS may set printer data; the plain one may only read
    // it.
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    HANDLE user = Open();
    std::u16string name = u"Private DevMode";
    std::vector<BYTE> data(160);
    // A pattern of i * 7 modulo 256, so every byte is checked.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7);

    DWORD type = 0, needed = 0;
    // Filled with 0xEE to see whether a refused read copied anything.
    std::vector<BYTE> out(160, 0xEE);
    // Nothing is stored under the name yet.
    EXPECT_EQ(GetPrinterDataW(user, name.data(), &type, out.data(), 160, &needed),
              DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(SetPrinterDataW(user, name.data(), REG_BINARY, data.data(), 160),
              DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(SetPrinterDataW(admin, name.data(), REG_BINARY, data.data(), 160),
              DWORD{ERROR_SUCCESS});

    // Too small a buffer: the size is reported and nothing is copied.
    EXPECT_EQ(GetPrinterDataW(user, name.data(), &type, out.data(), 100, &needed),
              DWORD{ERROR_MORE_DATA});
    EXPECT_EQ(needed, 160u);
    EXPECT_EQ(out, std::vector<BYTE>(160, 0xEE));

    std::u16string otherCase = u"PRIVATE devmode";
    // The name is matched without regard to case, as in the registry.
    EXPECT_EQ(GetPrinterDataW(user, otherCase.data(), &type, out.data(), 160, &needed),
              DWORD{ERROR_SUCCESS});
    EXPECT_EQ(type, DWORD{REG_BINARY});
    EXPECT_EQ(out, data);
    ClosePrinter(admin);
    ClosePrinter(user);
}

TEST_F(Spooler, PublishesThePrintProcessorCapabilities) {
    HANDLE h = Open();
    std::u16string name = kPrintProcCapsValue;
    PRINTPROCESSOR_CAPS_1 caps = {};
    DWORD needed = 0;
    // The type pointer may be null; caps is read at its full size.
    ASSERT_EQ(GetPrinterDataW(h, name.data(), nullptr, reinterpret_cast<LPBYTE>(&caps), sizeof caps,
                              &needed),
              DWORD{ERROR_SUCCESS});
    // needed is 16, the size of PRINTPROCESSOR_CAPS_1.
    EXPECT_EQ(needed, 16u);
    EXPECT_EQ(caps.dwLevel, 1u);
    EXPECT_EQ(caps.dwNupOptions, 0x812Bu);
    ClosePrinter(h);
}

TEST_F(Spooler, AnotherProcessSeesThePrinterAndItsData) {
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    std::u16string name = u"Private DevMode";
    std::vector<BYTE> data(160, 0x5A);
    // Written and closed before the fork, so the child must find the data through its own open of
    // the printer.
    ASSERT_EQ(SetPrinterDataW(admin, name.data(), REG_BINARY, data.data(), 160), 0u);
    ClosePrinter(admin);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE h = nullptr;
        std::vector<BYTE> out(160);
        DWORD needed = 0;
        // The child opens the printer itself and reads the data back; _exit reports the outcome
        // without running the test framework's exit work.
        bool ok = OpenPrinterW(name_.data(), &h, nullptr) &&
                  GetPrinterDataW(h, name.data(), nullptr, out.data(), 160, &needed) == 0 &&
                  out == data;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Writes the blocks as one document of one page and returns the job id.
DWORD PrintDocument(HANDLE h, const std::vector<std::string>& blocks, LPWSTR outputFile,
                    std::vector<DWORD>* written = nullptr, std::vector<BOOL>* results = nullptr) {
    std::u16string document = u"card";
    // A null outputFile leaves the job's bytes in its spool file only; a named file receives them
    // as well.
    DOC_INFO_1W doc = {document.data(), outputFile, nullptr};
    DWORD id = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(StartPagePrinter(h));
    for (const auto& block : blocks) {
        // Preset, so a write that leaves the count unset would show as 12345.
        DWORD count = 12345;
        BOOL ok = WritePrinter(h, const_cast<char*>(block.data()), static_cast<DWORD>(block.size()),
                               &count);
        // Per-call byte counts and results, in call order, for the fault tests.
        if (written) written->push_back(count);
        if (results) results->push_back(ok);
    }
    EXPECT_TRUE(EndPagePrinter(h));
    EXPECT_TRUE(EndDocPrinter(h));
    // EndPagePrinter and EndDocPrinter are called whatever the writes did, so a job with failed
    // writes still ends; the id is the one StartDocPrinterW gave.
    return id;
}

std::string AsText(const std::vector<BYTE>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(Spooler, JobsAppendToTheirOutputAndCanBeReadBack) {
    HANDLE h = Open();
    // Two blocks of one job join into one output; each job's output stays its own.
    DWORD first = PrintDocument(h, {"page ", "data"}, nullptr);
    DWORD second = PrintDocument(h, {"more"}, nullptr);
    EXPECT_EQ(AsText(JobOutput(kName, first)), "page data");
    EXPECT_EQ(AsText(JobOutput(kName, second)), "more");
    // Both jobs are kept, since the installed printer keeps printed jobs.
    auto jobs = Jobs(kName);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, JobState::Done);
    EXPECT_EQ(jobs[0].pages, 1u);
    EXPECT_EQ(jobs[0].document, u"card");

    std::u16string file = u"C:\\Temp\\card.prn";
    DWORD named = PrintDocument(h, {"to a file"}, file.data());
    EXPECT_EQ(AsText(JobOutput(kName, named)), "to a file");
    // The same bytes also reach the named file in the sandbox.
    std::ifstream in(box_.HostPath(file));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "to a file");
    ClosePrinter(h);
}

// A printer that does not keep printed jobs removes each spool file and its job's record once the
// job is done; a job's own output file is the caller's and stays. A failed job's record stays.
TEST_F(Spooler, APrintedJobGoesWithItsSpoolFileUnlessThePrinterKeepsIt) {
    // Drops PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS from the installed attributes.
    SetPrinterAttributes(kName, PRINTER_ATTRIBUTE_LOCAL);
    HANDLE h = Open();
    PrintDocument(h, {"page data"}, nullptr);
    std::u16string file = u"C:\\Temp\\card.prn";
    PrintDocument(h, {"to a file"}, file.data());
    EXPECT_TRUE(Jobs(kName).empty());
    const auto jobsFolder = std::filesystem::path(
        box_.HostPath(u"C:\\Windows\\System32\\spool\\PRINTERS\\printer1\\jobs"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(jobsFolder), {}), 0);
    std::ifstream in(box_.HostPath(file));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "to a file");

    WriteFaults failing;
    // The write that reaches byte 4 fails, so this job ends failed, and its record is the only one
    // left.
    failing.failAtByte = 4;
    SetWriteFaults(kName, failing);
    std::vector<BOOL> results;
    const DWORD failed = PrintDocument(h, {"page data"}, nullptr, nullptr, &results);
    ClosePrinter(h);
    const auto jobs = Jobs(kName);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].id, failed);
    EXPECT_EQ(jobs[0].state, JobState::Failed);
}

TEST_F(Spooler, WriteFaultsShowAsTheWriterWouldSeeThem) {
    struct Case {
        const char* what;
        WriteFaults faults;
        std::vector<DWORD> written;
        std::vector<BOOL> results;
        std::string output;
        JobState state;
    };
    // Every case writes abcd, efgh and ijkl, one block per call.
    WriteFaults failAt6;
    // failAtByte 6: the second call writes ef and fails, the third writes nothing and fails, and
    // the output stops at abcdef.
    failAt6.failAtByte = 6;
    WriteFaults partial;
    // At most 3 bytes per call: each call reports 3 and succeeds, and d, h and l never reach the
    // output.
    partial.maxBytesPerCall = 3;
    WriteFaults zero;
    // Call 1, counted from 0, and only that one, writes nothing yet succeeds, so efgh is missing
    // from the output.
    zero.zeroByteFromCall = 1;
    zero.zeroByteCalls = 1;
    const Case cases[] = {
        {"no faults", {}, {4, 4, 4}, {TRUE, TRUE, TRUE}, "abcdefghijkl", JobState::Done},
        {"fail at byte 6", failAt6, {4, 2, 0}, {TRUE, FALSE, FALSE}, "abcdef", JobState::Failed},
        {"partial writes", partial, {3, 3, 3}, {TRUE, TRUE, TRUE}, "abcefgijk", JobState::Done},
        {"zero-byte success", zero, {4, 0, 4}, {TRUE, TRUE, TRUE}, "abcdijkl", JobState::Done},
    };
    HANDLE h = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a new job on the same handle, so the last job record is this case's.
        SetWriteFaults(kName, c.faults);
        std::vector<DWORD> written;
        std::vector<BOOL> results;
        DWORD id = PrintDocument(h, {"abcd", "efgh", "ijkl"}, nullptr, &written, &results);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(AsText(JobOutput(kName, id)), c.output);
        EXPECT_EQ(Jobs(kName).back().state, c.state);
    }
    ClosePrinter(h);
}

// A spool file that cannot take the bytes (here: a file size limit, in a child process): the
// writer learns how many bytes did reach it, and the job ends failed instead of done.
TEST_F(Spooler, AWriteCutByTheDiskFailsWithWhatWasWrittenAndTheJobFails) {
    HANDLE h = Open();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        // 6000 bytes per file: of three 4000-byte blocks the first fits, the second stops after
        // 2000 at the limit, and the third writes nothing.
        rlimit limit{6000, 6000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<DWORD> written;
        std::vector<BOOL> results;
        std::string block(4000, 'x');
        PrintDocument(h, {block, block, block}, nullptr, &written, &results);
        bool ok = written == std::vector<DWORD>{4000, 2000, 0} &&
                  results == std::vector<BOOL>{TRUE, FALSE, FALSE} &&
                  GetLastError() == ERROR_DISK_FULL;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(Jobs(kName).empty());
    // The spool file holds exactly the 6000 bytes that reached it, and the job is failed.
    EXPECT_EQ(Jobs(kName).back().state, JobState::Failed);
    EXPECT_EQ(JobOutput(kName, Jobs(kName).back().id).size(), 6000u);
    ClosePrinter(h);
}

// The printing jobs GetPrinterW counts.
DWORD CountedJobs(HANDLE h) {
    DWORD needed = 0;
    GetPrinterW(h, 2, nullptr, 0, &needed);
    std::vector<BYTE> block(needed);
    // All bits set on failure, a count that no expectation matches.
    if (!GetPrinterW(h, 2, block.data(), needed, &needed)) return ~DWORD{0};
    return reinterpret_cast<const PRINTER_INFO_2W*>(block.data())->cJobs;
}

// A job whose writer ends without ending it (killed here) is aborted the next time the printer's
// jobs are read: its record goes, with its spool file, so that nothing waits for it for ever.
TEST_F(Spooler, AJobWhoseProcessHasGoneIsAborted) {
    int started[2];
    // The child writes one byte on this pipe once its job has started; the parent waits for it
    // before looking.
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE h = Open();
        std::u16string document = u"card";
        DOC_INFO_1W doc = {document.data(), nullptr, nullptr};
        DWORD count = 0;
        char data[] = "half a card";
        bool ok = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)) != 0 &&
                  StartPagePrinter(h) && WritePrinter(h, data, sizeof data, &count);
        (void)!write(started[1], ok ? "1" : "0", 1);
        pause();  // until killed
        _exit(1);
    }
    close(started[1]);
    char ok = 0;
    // Blocks until the child has written, so the job exists when read; '1' means every call in the
    // child succeeded.
    ASSERT_EQ(read(started[0], &ok, 1), 1);
    close(started[0]);
    HANDLE h = Open();
    auto jobs = Jobs(kName);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(ok, '1');
    EXPECT_EQ(jobs[0].state, JobState::Printing);
    // The record carries the writer's process id.
    EXPECT_EQ(jobs[0].processId, static_cast<DWORD>(child));
    EXPECT_EQ(CountedJobs(h), 1u);
    const std::string spoolFile = box_.HostPath(jobs[0].outputFile);
    EXPECT_TRUE(std::filesystem::exists(spoolFile));

    kill(child, SIGKILL);
    // Reaped here, so the process is gone before the jobs are read again.
    waitpid(child, nullptr, 0);
    // This read finds the writer gone and aborts the job, taking its record and spool file with
    // it.
    EXPECT_EQ(CountedJobs(h), 0u);
    EXPECT_TRUE(Jobs(kName).empty());
    EXPECT_FALSE(std::filesystem::exists(spoolFile));
    // The printer goes on with new jobs.
    EXPECT_GT(PrintDocument(h, {"whole card"}, nullptr), jobs[0].id);
    // The new job's id is larger than the aborted one's, and it is the only record.
    EXPECT_EQ(Jobs(kName).size(), 1u);
    ClosePrinter(h);
}

// A job record that the disk cannot take (here: a file size limit, in a child process) fails the
// call that writes it, with the reason, and leaves neither a record nor a spool file.
TEST_F(Spooler, AJobRecordThatCannotBeWrittenFailsTheCall) {
    // Opened before forking, so each child uses the inherited handle.
    HANDLE h = Open();
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "StartDocPrinter" : "EndDocPrinter");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
            // 16 bytes per file, too few for a job record.
            const auto limit = [] {
                rlimit few{16, 16};
                setrlimit(RLIMIT_FSIZE, &few);
            };
            // When atStart, the limit comes before StartDocPrinterW; otherwise it comes only
            // between StartDocPrinterW and EndDocPrinter.
            if (atStart) limit();
            std::u16string document = u"card";
            DOC_INFO_1W doc = {document.data(), nullptr, nullptr};
            const DWORD id = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
            // At the start the call must return 0; otherwise the job must start and EndDocPrinter
            // must then fail; both with ERROR_DISK_FULL.
            bool ok = atStart ? id == 0 : id != 0;
            if (!atStart) {
                limit();
                ok = ok && !EndDocPrinter(h);
            }
            _exit(ok && GetLastError() == ERROR_DISK_FULL ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Back in the parent, neither case may leave a record or a spool file.
        EXPECT_TRUE(Jobs(kName).empty());
        const auto jobsFolder = std::filesystem::path(
            box_.HostPath(u"C:\\Windows\\System32\\spool\\PRINTERS\\printer1\\jobs"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(jobsFolder), {}), 0);
    }
    ClosePrinter(h);
}

// A printer installed again while another process opens it is found, old or new, every time.
TEST_F(Spooler, APrinterInstalledAgainIsNeverMissing) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrinterSetup setup;
        setup.name = kName;
        // Installs the same name 200 times, with no driver given, while the parent keeps opening
        // it.
        for (int n = 0; n < 200; ++n) InstallPrinter(setup);
        _exit(0);
    }
    int missing = 0, opened = 0, status = 0;
    // Loops while the child still runs; each open must find the printer, old or new.
    while (waitpid(child, &status, WNOHANG) == 0) {
        HANDLE h = nullptr;
        if (OpenPrinterW(name_.data(), &h, nullptr)) {
            ++opened;
            ClosePrinter(h);
        } else {
            ++missing;
        }
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(missing, 0) << "found " << opened << " times";
    // Installing again replaces the printer rather than adding one.
    EXPECT_EQ(Printers().size(), 1u);
}

TEST_F(Spooler, JobCallsNeedADocumentAndAbortDiscardsIt) {
    HANDLE h = Open();
    DWORD count = 0;
    char byte = 'x';
    // Job calls before StartDocPrinterW fail, WritePrinter with ERROR_SPL_NO_STARTDOC.
    EXPECT_FALSE(WritePrinter(h, &byte, 1, &count));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_SPL_NO_STARTDOC});
    EXPECT_FALSE(StartPagePrinter(h));
    EXPECT_FALSE(EndDocPrinter(h));

    // A document with no name and no output file is accepted.
    DOC_INFO_1W doc = {nullptr, nullptr, nullptr};
    DWORD id = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
    ASSERT_NE(id, 0u);
    // A second document on the same handle while one is open is refused.
    EXPECT_EQ(StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(WritePrinter(h, &byte, 1, &count));
    // Abort marks the job Aborted and keeps none of the byte written.
    EXPECT_TRUE(AbortPrinter(h));
    EXPECT_EQ(Jobs(kName).back().state, JobState::Aborted);
    EXPECT_TRUE(JobOutput(kName, id).empty());

    // Closing the handle in the middle of a document does not print it either.
    DWORD open = StartDocPrinterW(h, 1, reinterpret_cast<LPBYTE>(&doc));
    EXPECT_TRUE(ClosePrinter(h));
    // The last record is the document left open, marked Aborted.
    EXPECT_EQ(Jobs(kName).back().id, open);
    EXPECT_EQ(Jobs(kName).back().state, JobState::Aborted);
}

}  // namespace
