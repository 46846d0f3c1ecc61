#include "text_layout.h"

namespace winplat::user {
namespace {

bool Blank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Ideographs and kana: a line may break before and after each of them, as between words.
bool Ideographic(char16_t c) {
    return c >= 0x2E80 && !(c >= 0xD800 && c < 0xE000) && c < 0xFF00;
}

// Where a paragraph (no line feeds in it) of `text` that starts at `from` ends its first line.
// Returns the end of the line's shown characters and sets `next` to where the next line starts.
size_t LineEnd(HDC dc, std::u16string_view text, size_t from, size_t end, LONG width, Wrap wrap,
               size_t* next) {
    auto fits = [&](size_t to) { return TextWidth(dc, text.substr(from, to - from)) <= width; };
    size_t fitting = from;  // the end of the last word that fits
    size_t i = from;
    while (i < end) {
        // The next word: a run of other characters, or one ideograph.
        size_t wordEnd = i;
        if (Ideographic(text[wordEnd])) {
            ++wordEnd;
        } else {
            while (wordEnd < end && !Blank(text[wordEnd]) && !Ideographic(text[wordEnd])) ++wordEnd;
        }
        if (!fits(wordEnd)) {
            if (fitting > from) break;
            if (wrap == Wrap::kWordsAndLetters) {
                size_t cut = i + 1;  // at least one letter a line
                while (cut < wordEnd && fits(cut + 1)) ++cut;
                *next = cut;
                return cut;
            }
            fitting = wordEnd;  // the word stays whole, wider than the line
            break;
        }
        fitting = wordEnd;
        i = wordEnd;
        while (i < end && Blank(text[i])) ++i;
    }
    if (fitting >= end || i >= end) {
        *next = end;
        return fitting >= end ? end : fitting;
    }
    size_t after = fitting;
    while (after < end && Blank(text[after])) ++after;
    *next = after;
    return fitting;
}

}  // namespace

LONG TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{0, 0};
    if (!text.empty()) GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::vector<TextLine> BreakLines(HDC dc, std::u16string_view text, LONG width, Wrap wrap) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        size_t from = start;
        do {
            size_t next = end;
            size_t shown =
                wrap == Wrap::kNone ? end : LineEnd(dc, text, from, end, width, wrap, &next);
            lines.push_back({from, shown - from});
            from = next;
        } while (from < end);
        if (end >= text.size()) break;
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace winplat::user
