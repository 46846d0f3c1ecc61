// Job records, job ids and write faults in the printer store.
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kernel/process_identity.h"
#include "store.h"
#include "store_files.h"

namespace fs = std::filesystem;

namespace winplat::spooler {
namespace {

uint64_t Number(const Fields& f, const char* key) {
    return std::strtoull(FieldValue(f, key).c_str(), nullptr, 10);
}

const char* StateName(JobState state) {
    switch (state) {
        case JobState::Printing:
            return "printing";
        case JobState::Done:
            return "done";
        case JobState::Aborted:
            return "aborted";
        case JobState::Failed:
            return "failed";
    }
    return "";
}

JobState StateFromName(const std::string& name) {
    if (name == "done") return JobState::Done;
    if (name == "aborted") return JobState::Aborted;
    if (name == "failed") return JobState::Failed;
    return JobState::Printing;
}

std::string JobsFolder(const std::string& folder) {
    return folder + "/jobs";
}

// A job's record: "<id>.printing" while it prints, so that the jobs in progress are counted
// without reading the others, and "<id>.txt" once it has ended.
constexpr std::string_view kPrintingRecord = ".printing";
constexpr std::string_view kEndedRecord = ".txt";

std::string RecordPath(const std::string& folder, DWORD id, bool printing) {
    return JobsFolder(folder) + "/" + std::to_string(id) +
           std::string(printing ? kPrintingRecord : kEndedRecord);
}

DWORD WriteError(int error) {
    return error == ENOSPC || error == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

std::optional<JobRecord> ReadRecord(const std::string& path) {
    auto text = ReadBytes(path);
    if (!text) return std::nullopt;
    Fields f = ParseFields(*text);
    JobRecord job;
    job.id = static_cast<DWORD>(Number(f, "id"));
    if (job.id == 0) return std::nullopt;  // not a record: cut short, or empty
    job.document = FromUtf8(FieldValue(f, "document"));
    job.outputFile = FromUtf8(FieldValue(f, "output"));
    job.pages = static_cast<DWORD>(Number(f, "pages"));
    job.state = StateFromName(FieldValue(f, "state"));
    job.processId = static_cast<DWORD>(Number(f, "process"));
    job.processStartTime = Number(f, "started");
    return job;
}

bool Abandoned(const JobRecord& job) {
    return job.state == JobState::Printing &&
           !kernel::IsRunning({job.processId, job.processStartTime});
}

// Aborts a job whose writer has gone: its record goes, with its spool file unless the job's
// final record was written (the writer ended between the two).
void RemoveAbandoned(const std::string& folder, const JobRecord& job, const fs::path& record) {
    std::error_code ec;
    if (job.outputFile == SpoolFilePath(folder, job.id) &&
        !fs::exists(RecordPath(folder, job.id, false), ec))
        std::remove(SpoolFileHostPath(folder, job.id).c_str());
    std::remove(record.c_str());
}

// The records of the printer's jobs (only those in progress when `printingOnly`), oldest first;
// the jobs of writers that have gone are aborted on the way. The caller holds the lock.
std::vector<JobRecord> LiveJobs(const std::string& folder, bool printingOnly) {
    std::vector<JobRecord> jobs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(JobsFolder(folder), ec)) {
        const std::string extension = entry.path().extension().string();
        if (extension != kPrintingRecord && (printingOnly || extension != kEndedRecord)) continue;
        auto job = ReadRecord(entry.path().string());
        if (!job) continue;
        if (Abandoned(*job)) {
            RemoveAbandoned(folder, *job, entry.path());
        } else if (!printingOnly || job->state == JobState::Printing) {
            jobs.push_back(std::move(*job));
        }
    }
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return jobs;
}

}  // namespace

WriteFaults LoadWriteFaults(const std::string& folder) {
    WriteFaults faults;
    auto text = ReadBytes(folder + "/faults.txt");
    if (!text) return faults;
    Fields f = ParseFields(*text);
    if (!FieldValue(f, "failAtByte").empty()) faults.failAtByte = Number(f, "failAtByte");
    faults.error = static_cast<DWORD>(Number(f, "error"));
    faults.maxBytesPerCall = static_cast<DWORD>(Number(f, "maxBytesPerCall"));
    faults.zeroByteFromCall = static_cast<uint32_t>(Number(f, "zeroByteFromCall"));
    faults.zeroByteCalls = static_cast<uint32_t>(Number(f, "zeroByteCalls"));
    return faults;
}

void SaveWriteFaults(const std::string& folder, const WriteFaults& faults) {
    Fields f = {{"failAtByte", faults.failAtByte ? std::to_string(*faults.failAtByte) : ""},
                {"error", std::to_string(faults.error)},
                {"maxBytesPerCall", std::to_string(faults.maxBytesPerCall)},
                {"zeroByteFromCall", std::to_string(faults.zeroByteFromCall)},
                {"zeroByteCalls", std::to_string(faults.zeroByteCalls)}};
    WriteAtomically(folder + "/faults.txt", FormatFields(f));
}

DWORD NewJobId(const std::string& folder) {
    StoreLock lock;
    std::error_code ec;
    fs::create_directories(JobsFolder(folder), ec);
    std::string path = folder + "/nextjob.txt";
    DWORD id = static_cast<DWORD>(std::strtoul(ReadBytes(path).value_or("1").c_str(), nullptr, 10));
    if (id == 0) id = 1;
    if (!OverwriteInPlace(path, std::to_string(id + 1))) return 0;
    return id;
}

std::string SpoolFileHostPath(const std::string& folder, DWORD id) {
    char name[32];
    std::snprintf(name, sizeof name, "%05u.SPL", id);
    return JobsFolder(folder) + "/" + name;
}

std::u16string SpoolFilePath(const std::string& folder, DWORD id) {
    return ToWindowsPath(SpoolFileHostPath(folder, id));
}

bool SaveJob(const std::string& folder, const JobRecord& job) {
    Fields f = {{"id", std::to_string(job.id)},
                {"document", ToUtf8(job.document)},
                {"output", ToUtf8(job.outputFile)},
                {"pages", std::to_string(job.pages)},
                {"state", StateName(job.state)},
                {"process", std::to_string(job.processId)},
                {"started", std::to_string(job.processStartTime)}};
    StoreLock lock;
    std::error_code ec;
    fs::create_directories(JobsFolder(folder), ec);
    // Every reader of job records holds the lock, so a record is written in place: a new file
    // renamed over another costs the file system several times as much.
    const bool printing = job.state == JobState::Printing;
    const std::string path = RecordPath(folder, job.id, printing);
    const bool written = OverwriteInPlace(path, FormatFields(f));
    if (!written) {
        SetLastError(WriteError(errno));
        std::remove(path.c_str());
    }
    if (!printing) std::remove(RecordPath(folder, job.id, true).c_str());
    return written;
}

bool RemoveJob(const std::string& folder, DWORD id) {
    StoreLock lock;
    if (std::remove(RecordPath(folder, id, true).c_str()) == 0 || errno == ENOENT) return true;
    SetLastError(WriteError(errno));
    return false;
}

std::vector<JobRecord> PrintingJobs(const std::string& folder) {
    StoreLock lock;
    return LiveJobs(folder, true);
}

std::vector<JobRecord> LoadJobs(const std::string& folder) {
    StoreLock lock;
    return LiveJobs(folder, false);
}

}  // namespace winplat::spooler
