/*
 * Splits description values into fields, counts them and copies lists, for comma-separated texts
 * and for multi-strings (separator 0). FieldStart finds where a field begins. ExtractField copies
 * that field into a fixed buffer and trims it on request, and CopyList measures or copies a whole
 * list.
 */
#include "TextFields.h"

namespace setup {
namespace {

bool Blank(WCHAR c) {
    return c == u' ' || c == u'\t';
}

bool Quote(WCHAR c) {
    return c == u'\'' || c == u'"';
}

// The start of field n: after n - 1 separators (texts of a multi-string), or null when they
// run out first.
const WCHAR* FieldStart(const WCHAR* text, int n, WCHAR separator) {
    for (int skipped = 1; skipped < n; ++skipped) {
        if (separator) {
            while (*text && *text != separator) ++text;
            if (!*text) return nullptr;
            ++text;
        } else {
            // In a multi-string an empty text ends the list, so reaching one means there are fewer
            // fields.
            if (!*text) return nullptr;
            while (*text) ++text;
            ++text;
            if (!*text) return nullptr;
        }
    }
    return text;
}

}  // namespace

int FieldCount(const WCHAR* text, WCHAR separator) {
    if (!text || !*text) return 0;
    int count = 0;
    if (separator) {
        count = 1;
        for (; *text; ++text)
            if (*text == separator) ++count;
    } else {
        // Each outer pass walks one text past its terminator, and the loop stops at the empty text
        // that ends the list.
        for (; *text; ++count)
            while (*text++) {
            }
    }
    return count;
}

const WCHAR* ExtractField(WCHAR (&field)[kFieldCharacters], const WCHAR* text, int n,
                          WCHAR separator, int flags) {
    field[0] = 0;
    const WCHAR* from = text ? FieldStart(text, n, separator) : nullptr;
    if (!from) return field;
    bool trim = flags & kTrimField;
    if (trim) {
        while (Blank(*from)) ++from;
        // Blanks go first and then a single quote at each end, so "  'a b'  " becomes a b.
        if (Quote(*from)) ++from;
    }
    int length = 0;
    // Fields longer than 255 characters are cut, and the separator check stops a comma field
    // before the next one.
    while (from[length] && from[length] != separator && length < kFieldCharacters - 1) {
        field[length] = from[length];
        ++length;
    }
    if (trim) {
        while (length > 0 && Blank(field[length - 1])) --length;
        if (length > 0 && Quote(field[length - 1])) --length;
    }
    field[length] = 0;
    return field;
}

int CopyList(WCHAR* destination, const WCHAR* text, WCHAR separator) {
    if (!text) return 0;
    int copied = 0;
    if (separator) {
        for (; text[copied]; ++copied)
            if (destination) destination[copied] = text[copied];
        if (destination) destination[copied] = 0;
        return copied;
    }
    while (text[copied]) {
        do {
            if (destination) destination[copied] = text[copied];
        } while (text[copied++]);
    }
    if (destination) destination[copied] = 0;
    return copied;
}

}  // namespace setup
