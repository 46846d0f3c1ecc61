#include "process_identity.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace winplat::kernel {
namespace {

struct ProcessStat {
    bool found = false;
    char state = 0;
    uint64_t startTime = 0;
};

// The state and start time of /proc/<id>/stat: fields 3 and 22, counted after the program's
// name in parentheses, which may itself hold blanks and parentheses.
ProcessStat ReadStat(uint32_t id) {
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return {};
    const size_t name = text.rfind(')');
    if (name == std::string::npos) return {};
    std::istringstream fields(text.substr(name + 1));
    ProcessStat stat;
    std::string field;
    fields >> stat.state;
    for (int n = 4; n <= 22 && fields >> field; ++n) {
        if (n < 22) continue;
        stat.startTime = std::strtoull(field.c_str(), nullptr, 10);
        stat.found = true;
    }
    return stat;
}

}  // namespace

ProcessIdentity CurrentProcessIdentity() {
    const auto id = static_cast<uint32_t>(getpid());
    return {id, ReadStat(id).startTime};
}

bool IsRunning(const ProcessIdentity& process) {
    if (process.id == 0) return false;
    const ProcessStat stat = ReadStat(process.id);
    return stat.found && stat.startTime == process.startTime && stat.state != 'Z' &&
           stat.state != 'X';
}

}  // namespace winplat::kernel
