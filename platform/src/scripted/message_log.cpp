// One line a message, UTF-8: road, whether it had an owner, style, caption and text, separated by
// tabs, each text kept on its line (kernel/one_line.h). Each line is one write to a file opened
// for appending, so processes that share the log do not mix lines.
#include "message_log.h"

#include <winplat/strings.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kernel/one_line.h"

namespace winplat {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t at = 0;;) {
        size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == line.npos ? line.npos : tab - at));
        if (tab == line.npos) return fields;
        at = tab + 1;
    }
}

}  // namespace

namespace scripted {

void AppendToMessageLog(const control::ShownMessage& m) {
    const char* path = std::getenv("WINPLAT_MESSAGE_LOG");
    if (!path || !*path) return;
    const std::string line = std::to_string(static_cast<int>(m.road)) + "\t" +
                             (m.owner ? "1" : "0") + "\t" + std::to_string(m.style) + "\t" +
                             kernel::EscapeLine(ToUtf8(m.caption)) + "\t" +
                             kernel::EscapeLine(ToUtf8(m.text)) + "\n";
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    ssize_t written = write(fd, line.data(), line.size());
    (void)written;  // a log that cannot be written loses the line, as a full disk would
    close(fd);
}

std::vector<control::LoggedMessage> ReadMessageLog(const std::string& hostPath) {
    using control::LoggedMessage, control::MessageRoad;
    std::vector<LoggedMessage> messages;
    std::ifstream in(hostPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        auto fields = Fields(line);
        if (fields.size() != 5) continue;
        LoggedMessage m{};
        m.road = static_cast<MessageRoad>(std::atoi(std::string(fields[0]).c_str()));
        m.owned = fields[1] == "1";
        m.style = static_cast<UINT>(std::strtoul(std::string(fields[2]).c_str(), nullptr, 10));
        m.caption = FromUtf8(kernel::UnescapeLine(fields[3]));
        m.text = FromUtf8(kernel::UnescapeLine(fields[4]));
        messages.push_back(std::move(m));
    }
    return messages;
}

}  // namespace scripted
}  // namespace winplat
