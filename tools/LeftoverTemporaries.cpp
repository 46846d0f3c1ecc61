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
#include <string>
#include <string_view>

namespace printhost {
namespace {

namespace fs = std::filesystem;

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The name between a prefix and a suffix, when it has both.
std::optional<std::string_view> Between(std::string_view name, std::string_view prefix,
                                        std::string_view suffix) {
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return std::nullopt;
    return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

// Whether `base` is the output's file name, or one of its numbered names "STEM-N.EXT".
bool OfOutput(std::string_view base, const fs::path& output) {
    if (base == output.filename().string()) return true;
    const auto number = Between(base, output.stem().string() + "-", output.extension().string());
    return number && AllDigits(*number);
}

// The process id that a temporary file beside `output` names: "BASE.tmp-PID".
std::optional<pid_t> BesideOutput(std::string_view name, const fs::path& output) {
    constexpr std::string_view mark = ".tmp-";
    const size_t at = name.rfind(mark);
    if (at == std::string_view::npos || !OfOutput(name.substr(0, at), output)) return std::nullopt;
    const std::string_view pid = name.substr(at + mark.size());
    if (!AllDigits(pid)) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// The process id of a temporary file of the temporary folder: "printhost-PID-N.tmp".
std::optional<pid_t> InTemporaryFolder(std::string_view name) {
    const auto middle = Between(name, "printhost-", ".tmp");
    const size_t dash = middle ? middle->find('-') : std::string_view::npos;
    if (dash == std::string_view::npos || !AllDigits(middle->substr(0, dash)) ||
        !AllDigits(middle->substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(middle->substr(0, dash))));
}

// A print host is running with this process id (a process of another program under the id
// would not have left the file).
bool PrintHostRunning(pid_t pid) {
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    return !std::getline(comm, name) || name == "printhost";
}

template <typename Owner>
void RemoveIn(const fs::path& folder, Owner owner) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::optional<pid_t> pid = owner(entry.path().filename().string());
        if (!pid || !entry.is_regular_file(ec) || PrintHostRunning(*pid)) continue;
        if (fs::remove(entry.path(), ec))
            std::cerr << "removed " << entry.path().string() << ", left by print host " << *pid
                      << ", which is no longer running\n";
    }
}

}  // namespace

void RemoveLeftoverTemporaries(const RunOutputs& outputs) {
    std::vector<OutputTarget> targets(outputs.pngs.begin(), outputs.pngs.end());
    targets.insert(targets.end(), outputs.sheetPictures.begin(), outputs.sheetPictures.end());
    if (outputs.stream) targets.push_back(*outputs.stream);
    for (const OutputTarget& target : targets) {
        if (target.kind != OutputTarget::Kind::Replace) continue;
        const fs::path path(target.path);
        RemoveIn(path.parent_path(),
                 [&](std::string_view name) { return BesideOutput(name, path); });
    }
    std::error_code ec;
    RemoveIn(fs::temp_directory_path(ec), InTemporaryFolder);
}

}  // namespace printhost
