// How a text is broken into lines in a width, as DrawTextW, the static controls' captions and
// multi-line edits break it: a new line after each CR LF, LF or lone CR and, when it wraps, before
// the word that would pass the width (the blanks at the break are dropped). A word wider than
// the whole width stays whole on its line, or, for an edit, is broken between letters.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace winplat::user {

// A line: where it starts in the text and how many characters it shows.
struct TextLine {
    size_t start;
    size_t length;
};

enum class Wrap { kNone, kWords, kWordsAndLetters };

// The lines of `text` in the font selected into `dc`; a text without characters has one empty
// line.
std::vector<TextLine> BreakLines(HDC dc, std::u16string_view text, LONG width, Wrap wrap);

// The advance of a text in the font selected into `dc`.
LONG TextWidth(HDC dc, std::u16string_view text);

}  // namespace winplat::user
