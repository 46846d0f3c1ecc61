// The simulated printer's state as a text file in the sandbox, one "key=value" line each:
//   status=<77 bytes in hex>   value.<name>=<number>   connected=<0|1>   delay=<ms>
//   blocked=<0|1>   forced=<error>,<size or ->,<value name>
// Names are UTF-8. Lines that cannot be read are skipped. The query log beside it holds a value
// name a line, appended by the monitor.
#include <SimulatedPrinter.h>
#include <winplat/paths.h>
#include <winplat/strings.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace monitor {
namespace {

// Each port keeps <port>.state and <port>.queries in this folder; MapPath places them in the
// sandbox, and when it gives none the callers do nothing.
constexpr char16_t kStateFolder[] = u"C:\\Windows\\System32\\spool\\monitors\\XV20PLM\\";

std::optional<std::string> StatePath(std::u16string_view port) {
    return winplat::MapPath(std::u16string(kStateFolder) + std::u16string(port) + u".state");
}

std::optional<std::string> QueryLogPath(std::u16string_view port) {
    return winplat::MapPath(std::u16string(kStateFolder) + std::u16string(port) + u".queries");
}

// True only when the whole text is a number, so "12x" or an empty text fails.
template <typename T>
bool Number(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Needs exactly two hex digits per byte of the status record; either letter case is read.
bool Status(std::string_view hex, std::array<BYTE, kStatusRecordSize>& out) {
    if (hex.size() != 2 * kStatusRecordSize) return false;
    for (size_t i = 0; i < kStatusRecordSize; ++i) {
        unsigned byte = 0;
        auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, byte, 16);
        if (error != std::errc() || end != hex.data() + 2 * i + 2) return false;
        out[i] = static_cast<BYTE>(byte);
    }
    return true;
}

// "5,-,GetXOfQ417" forces error 5 and no size, "0,10,Name" forces size 10; the name is everything
// after the second comma; a line without two commas is skipped, and a later line for the same name
// replaces an earlier one.
void Forced(std::string_view text, SimulatedPrinter& printer) {
    const size_t first = text.find(',');
    const size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) return;
    ForcedAnswer answer;
    DWORD size = 0;
    const std::string_view sizeText = text.substr(first + 1, second - first - 1);
    if (!Number(text.substr(0, first), answer.error)) return;
    if (sizeText != "-") {
        if (!Number(sizeText, size)) return;
        answer.size = size;
    }
    printer.forced[winplat::FromUtf8(text.substr(second + 1))] = answer;
}

// Splits at the first '=', so a value may itself contain '='; unknown keys are ignored.
void Line(std::string_view line, SimulatedPrinter& printer) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    int flag = 0;
    if (key == "status") {
        Status(value, printer.status);
    } else if (key.starts_with("value.")) {
        LONG number = 0;
        // substr(6) drops "value.", so "value.UserDensity=90" stores 90 under "UserDensity".
        if (Number(value, number)) printer.values[std::string(key.substr(6))] = number;
    } else if (key == "connected" && Number(value, flag)) {
        printer.connected = flag != 0;
    } else if (key == "blocked" && Number(value, flag)) {
        printer.blocked = flag != 0;
    } else if (key == "delay") {
        Number(value, printer.delayMs);
    } else if (key == "forced") {
        Forced(value, printer);
    }
}

// Writes each field in the form that Line reads back; the bools stream as 0 or 1, and the hex
// digits are lower case.
std::string Format(const SimulatedPrinter& printer) {
    std::ostringstream out;
    static constexpr char kHex[] = "0123456789abcdef";
    out << "status=";
    for (BYTE b : printer.status) out << kHex[b >> 4] << kHex[b & 15];
    out << '\n';
    for (const auto& [name, number] : printer.values)
        out << "value." << name << '=' << number << '\n';
    out << "connected=" << printer.connected << "\ndelay=" << printer.delayMs
        << "\nblocked=" << printer.blocked << '\n';
    for (const auto& [name, answer] : printer.forced) {
        out << "forced=" << answer.error << ',';
        if (answer.size)
            out << *answer.size;
        else
            out << '-';
        out << ',' << winplat::ToUtf8(name) << '\n';
    }
    return out.str();
}

}  // namespace

// A missing file or an unmapped path gives a default-constructed printer, with each readable line
// then overriding one field.
SimulatedPrinter LoadSimulatedPrinter(std::u16string_view port) {
    SimulatedPrinter printer;
    const auto path = StatePath(port);
    if (!path) return printer;
    std::ifstream in(*path);
    for (std::string line; std::getline(in, line);) Line(line, printer);
    return printer;
}

// Writes a file whose name is unique per process and thread, then renames it over the state, so
// that a reader such as the monitor's polling sees either the old state or the new one, never half
// of it.
bool SaveSimulatedPrinter(std::u16string_view port, const SimulatedPrinter& printer) {
    const auto path = StatePath(port);
    if (!path) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    const std::string temporary =
        *path + "." + std::to_string(getpid()) + "." +
        std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())) + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Format(printer);
        // A failed write returns false and leaves the old state in place.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, *path, error);
    return !error;
}

// Creates or empties the log; LogQuery writes only to a log that exists, so queries are logged
// only after this has run.
void KeepQueryLog(std::u16string_view port) {
    const auto path = QueryLogPath(port);
    if (!path) return;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    std::ofstream(*path, std::ios::trunc);
}

// Each name is one write to the end of the file, so that the lines of processes answering at
// once do not mix.
void LogQuery(std::u16string_view port, std::u16string_view name) {
    const auto path = QueryLogPath(port);
    if (!path) return;
    // Without O_CREAT, a log that KeepQueryLog did not make stays absent; O_APPEND puts each write
    // at the current end.
    const int fd = open(path->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;  // no log kept
    const std::string line = winplat::ToUtf8(name) + "\n";
    (void)!write(fd, line.data(), line.size());
    close(fd);
}

// Gives the names in the order they were logged, then empties the file, so the next call sees only
// later queries while the log is still kept.
std::vector<std::u16string> TakeQueryLog(std::u16string_view port) {
    std::vector<std::u16string> names;
    const auto path = QueryLogPath(port);
    if (!path) return names;
    std::ifstream in(*path);
    for (std::string line; std::getline(in, line);) names.push_back(winplat::FromUtf8(line));
    in.close();
    std::ofstream(*path, std::ios::trunc);
    return names;
}

}  // namespace monitor
