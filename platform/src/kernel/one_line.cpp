/*
 * EscapeLine and UnescapeLine undo each other: escaping turns each backslash, newline, carriage
 * return and tab into a backslash and a letter, and unescaping reads each backslash together with
 * the character after it.
 */
#include "one_line.h"

namespace winplat::kernel {

std::string EscapeLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapeLine(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char next = line[++i];
        // An unknown escape gives its letter alone: "\x" becomes "x", and "\\" becomes "\".
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    return out;
}

}  // namespace winplat::kernel
