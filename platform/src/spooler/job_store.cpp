// Job records, job ids and write faults in the printer store.
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
    std::error_code ec;
    fs::create_directories(JobsFolder(folder), ec);
    Fields f = {{"id", std::to_string(job.id)},
                {"document", ToUtf8(job.document)},
                {"output", ToUtf8(job.outputFile)},
                {"pages", std::to_string(job.pages)},
                {"state", StateName(job.state)}};
    // Every reader of job records holds the lock, so the record is written over in place: a
    // new file renamed over it, or one put in place of a removed one, costs the file system
    // several times as much.
    StoreLock lock;
    return OverwriteInPlace(JobsFolder(folder) + "/" + std::to_string(job.id) + ".txt",
                            FormatFields(f));
}

std::vector<JobRecord> LoadJobs(const std::string& folder) {
    StoreLock lock;  // a record being replaced is briefly missing
    std::vector<JobRecord> jobs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(JobsFolder(folder), ec)) {
        if (entry.path().extension() != ".txt") continue;
        auto text = ReadBytes(entry.path().string());
        if (!text) continue;
        Fields f = ParseFields(*text);
        JobRecord job;
        job.id = static_cast<DWORD>(Number(f, "id"));
        job.document = FromUtf8(FieldValue(f, "document"));
        job.outputFile = FromUtf8(FieldValue(f, "output"));
        job.pages = static_cast<DWORD>(Number(f, "pages"));
        job.state = StateFromName(FieldValue(f, "state"));
        jobs.push_back(std::move(job));
    }
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return jobs;
}

}  // namespace winplat::spooler
