// Scalable fonts for TextOutW: the DejaVu faces of the host, rendered by FreeType into the
// 1-bit glyph images that a driver asking for FO_GLYPHBITS receives.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <string_view>
#include <vector>

namespace winplat::gdi {

// A rendered string: glyph images with their origins relative to the string's start on its
// baseline, the advance of the whole string and the font's ascent and descent.
struct GlyphRun {
    struct Glyph {
        std::vector<BYTE> bits;  // a GLYPHBITS record
        POINTL origin;
        HGLYPH handle;
    };
    std::vector<Glyph> glyphs;
    LONG advance = 0;
    LONG ascent = 0;
    LONG descent = 0;
    LONG emPixels = 0;
};

// False (last error ERROR_FILE_NOT_FOUND) when the font file is missing or cannot be read.
bool RenderText(const LOGFONTW& font, ULONG dpi, std::u16string_view text, GlyphRun* run);

}  // namespace winplat::gdi
