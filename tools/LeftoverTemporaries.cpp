#include "LeftoverTemporaries.h"

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace printhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The process id of a temporary file's name "BASE.tmp-PID", with its BASE.
std::optional<std::pair<std::string, pid_t>> TemporaryOf(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) return std::nullopt;
    const std::string pid = name.substr(mark + kTemporaryMark.size());
    if (!AllDigits(pid) || pid.size() > 9) return std::nullopt;
    return std::make_pair(name.substr(0, mark), static_cast<pid_t>(std::stol(pid)));
}

// Whether `base` is the output's file name, or one of its numbered names "STEM-N.EXT".
bool OfOutput(const std::string& base, const fs::path& output) {
    if (base == output.filename().string()) return true;
    const std::string stem = output.stem().string() + "-", extension = output.extension().string();
    return base.size() > stem.size() + extension.size() && base.starts_with(stem) &&
           base.ends_with(extension) &&
           AllDigits(std::string_view(base).substr(stem.size(),
                                                   base.size() - stem.size() - extension.size()));
}

// The stream a print host keeps for standard output: "printhost-PID.prn".
bool StandardOutputStream(const std::string& base) {
    constexpr std::string_view prefix = "printhost-", suffix = ".prn";
    return base.size() > prefix.size() + suffix.size() && base.starts_with(prefix) &&
           base.ends_with(suffix) &&
           AllDigits(std::string_view(base).substr(prefix.size(),
                                                   base.size() - prefix.size() - suffix.size()));
}

// A print host is running with this process id (a process of another program under the id
// left the file too).
bool PrintHostRunning(pid_t pid) {
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    return !std::getline(comm, name) || name == "printhost";
}

template <typename Predicate>
void RemoveIn(const fs::path& folder, Predicate ofThisRun) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const auto temporary = TemporaryOf(entry.path().filename().string());
        if (!temporary || !ofThisRun(temporary->first) || !entry.is_regular_file(ec) ||
            PrintHostRunning(temporary->second))
            continue;
        if (fs::remove(entry.path(), ec))
            std::cerr << "removed " << entry.path().string() << ", left by print host "
                      << temporary->second << ", which is no longer running\n";
    }
}

}  // namespace

void RemoveLeftoverTemporaries(const std::vector<std::string>& outputs) {
    for (const std::string& output : outputs) {
        if (output.empty()) continue;
        const fs::path path(output);
        RemoveIn(path.parent_path(), [&](const std::string& base) { return OfOutput(base, path); });
    }
    std::error_code ec;
    RemoveIn(fs::temp_directory_path(ec), StandardOutputStream);
}

}  // namespace printhost
