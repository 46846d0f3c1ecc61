// The process's command line, and splitting one into arguments.
#include "command_line.h"

#include <windows.h>
#include <winplat/strings.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace winplat::kernel {
namespace {

// Only space and tab separate arguments; other whitespace belongs to an argument.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The command line of a program started from the host: its arguments, each quoted when it
// holds a blank or is empty.
std::u16string HostCommandLine() {
    // Each host argument ends with a NUL, and the loop takes one argument per NUL. Quotes or
    // backslashes inside an argument are wrapped as they are, not escaped.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw(std::istreambuf_iterator<char>(in), {});
    std::u16string line;
    size_t start = 0;
    for (size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
        std::u16string argument = FromUtf8(std::string_view(raw).substr(start, end - start));
        if (!line.empty()) line += u' ';
        // For example, the arguments `a b` and an empty one give `"a b" ""`.
        bool quote = argument.empty() || argument.find_first_of(u" \t") != std::u16string::npos;
        line += quote ? u"\"" + argument + u"\"" : argument;
    }
    return line;
}

struct CommandLines {
    std::u16string wide;
    std::string narrow;
};

CommandLines& ThisCommandLine() {
    // Built once per process, so later changes to the environment variable are not seen. The
    // pointers returned by GetCommandLineW and GetCommandLineA point into this static object and
    // stay valid.
    static CommandLines lines = [] {
        const char* given = std::getenv(kCommandLineVariable);
        std::u16string wide = given ? FromUtf8(given) : HostCommandLine();
        return CommandLines{wide, ToUtf8(wide)};
    }();
    return lines;
}

}  // namespace

// Before a quote, 2n backslashes give n and toggle quoting, and 2n+1 give n and a literal quote:
// `a\\\"b` gives `a\"b`. Backslashes not followed by a quote are kept. A quoted empty pair `""`
// gives an empty argument.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> arguments;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) return arguments;
        std::u16string argument;
        bool quoted = false;
        for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
            size_t slashes = 0;
            while (i < line.size() && line[i] == u'\\') ++slashes, ++i;
            if (i < line.size() && line[i] == u'"') {
                argument.append(slashes / 2, u'\\');
                if (slashes % 2)
                    argument += u'"';
                else
                    quoted = !quoted;
            } else {
                argument.append(slashes, u'\\');
                // The break leaves i on the blank, or at the end of the line, for the outer loop
                // to skip or stop at; after a quote, the for's ++i steps past it.
                if (i == line.size() || (!quoted && IsBlank(line[i]))) break;
                argument += line[i];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

}  // namespace winplat::kernel

WINPLAT_API LPWSTR WINAPI GetCommandLineW(void) {
    return winplat::kernel::ThisCommandLine().wide.data();
}

WINPLAT_API LPSTR WINAPI GetCommandLineA(void) {
    return winplat::kernel::ThisCommandLine().narrow.data();
}
