// DrawTextW: a text laid out in a rectangle in the DC's font, colour and background mode. The
// mnemonic marks come out first ('&' hides itself and underlines the next letter, "&&" is one
// '&'), then the lines are broken (text_layout.h), each placed at the left, centre or right;
// a single line may be centred vertically or set at the bottom, and a line too wide for the
// rectangle may end in "..." instead. The answer is the height of the text.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text_layout.h"

namespace winplat::user {
namespace {

// A text with its mnemonic marks taken out, and the places of the letters they underline.
struct Shown {
    std::u16string text;
    std::vector<size_t> underlined;
};

Shown WithoutPrefixes(std::u16string_view text, bool prefixes) {
    Shown shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == u'&') {
            if (++i >= text.size()) break;
            if (text[i] != u'&') shown.underlined.push_back(shown.text.size());
        }
        shown.text += text[i];
    }
    return shown;
}

// A line as it is drawn, with the underlined places counted from its start.
struct DrawnLine {
    std::u16string text;
    std::vector<size_t> underlined;
    LONG width;
};

// Shortens a line that passes `width` to as many letters as fit before "...".
void EndInEllipsis(HDC dc, DrawnLine& line, LONG width) {
    if (line.width <= width) return;
    std::u16string kept = line.text;
    while (!kept.empty() && TextWidth(dc, kept + u"...") > width) kept.pop_back();
    line.text = kept + u"...";
    line.width = TextWidth(dc, line.text);
    std::erase_if(line.underlined, [&](size_t at) { return at >= kept.size(); });
}

std::vector<DrawnLine> LayOut(HDC dc, const Shown& shown, LONG width, UINT format) {
    Wrap wrap = Wrap::kNone;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        wrap = (format & DT_EDITCONTROL) ? Wrap::kWordsAndLetters : Wrap::kWords;
    std::vector<TextLine> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back({0, shown.text.size()});
    } else {
        lines = BreakLines(dc, shown.text, width, wrap);
    }
    std::vector<DrawnLine> drawn;
    for (const TextLine& l : lines) {
        DrawnLine d{shown.text.substr(l.start, l.length), {}, 0};
        for (size_t at : shown.underlined)
            if (at >= l.start && at < l.start + l.length) d.underlined.push_back(at - l.start);
        // A single line shows its line feeds as nothing rather than as boxes.
        std::erase_if(d.text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        d.width = TextWidth(dc, d.text);
        if (format & DT_END_ELLIPSIS) EndInEllipsis(dc, d, width);
        drawn.push_back(std::move(d));
    }
    return drawn;
}

void Underline(HDC dc, const DrawnLine& line, LONG x, LONG y, const TEXTMETRICW& tm) {
    if (line.underlined.empty()) return;
    HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    for (size_t at : line.underlined) {
        LONG from = x + TextWidth(dc, std::u16string_view(line.text).substr(0, at));
        LONG to = x + TextWidth(dc, std::u16string_view(line.text).substr(0, at + 1));
        RECT r{from, y + tm.tmAscent + 1, to, y + tm.tmAscent + 2};
        FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
}

}  // namespace

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    TEXTMETRICW tm{};
    if (!lprc || (!lpchText && cchText != 0) || !GetTextMetricsW(hdc, &tm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view text;
    if (lpchText)
        text = cchText < 0 ? std::u16string_view(lpchText)
                           : std::u16string_view(lpchText, static_cast<size_t>(cchText));
    Shown shown = WithoutPrefixes(text, !(format & DT_NOPREFIX));
    LONG width = lprc->right - lprc->left;
    std::vector<DrawnLine> lines = LayOut(hdc, shown, width, format);
    LONG lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    LONG height = lineHeight * static_cast<LONG>(lines.size());
    if (format & DT_CALCRECT) {
        LONG widest = 0;
        for (const DrawnLine& l : lines) widest = std::max(widest, l.width);
        if (!(format & DT_WORDBREAK) || widest > width || (format & DT_SINGLELINE))
            lprc->right = lprc->left + widest;
        lprc->bottom = lprc->top + height;
        return height;
    }
    LONG y = lprc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = lprc->top + (lprc->bottom - lprc->top - lineHeight) / 2;
        if (format & DT_BOTTOM) y = lprc->bottom - lineHeight;
    }
    for (const DrawnLine& l : lines) {
        if (!(format & DT_NOCLIP) && y >= lprc->bottom) break;
        LONG x = lprc->left;
        if (format & DT_CENTER) x = lprc->left + (width - l.width) / 2;
        if (format & DT_RIGHT) x = lprc->right - l.width;
        if (!l.text.empty()) TextOutW(hdc, x, y, l.text.c_str(), static_cast<int>(l.text.size()));
        Underline(hdc, l, x, y, tm);
        y += lineHeight;
    }
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - lprc->top : height;
}
