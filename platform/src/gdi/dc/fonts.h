// Scalable fonts for the text calls: a LOGFONT's face, weight and slant resolved through
// fontconfig to an installed font (the platform's substitutes for Windows' faces loaded over the
// host's configuration), its metrics as Windows reports them, and the FreeType rendering of
// strings at the LOGFONT's height into the 1-bit glyph images that a driver asking for
// FO_GLYPHBITS receives.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <string>
#include <string_view>
#include <vector>

namespace winplat::gdi {

// A font's cell at a resolution, in pixels: the em, the ascent and descent of its cell from the
// font's Windows metrics, the leading the font asks between lines, and its average and widest
// character.
struct FontMetrics {
    LONG emPixels = 0;
    LONG ascent = 0;
    LONG descent = 0;
    LONG externalLeading = 0;
    LONG aveCharWidth = 0;
    LONG maxCharWidth = 0;
    LONG weight = 0;  // the resolved face's weight, 100 to 900
    bool italic = false;
    bool fixedPitch = false;
};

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

// Each is false (last error ERROR_FILE_NOT_FOUND) when no installed font can be read.
bool RenderText(const LOGFONTW& font, ULONG dpi, std::u16string_view text, GlyphRun* run);
// The advance of a string, without its images.
bool MeasureText(const LOGFONTW& font, ULONG dpi, std::u16string_view text, LONG* advance);
bool MetricsOf(const LOGFONTW& font, ULONG dpi, FontMetrics* metrics);
// The family name of the installed face that draws the font; empty when there is none.
std::string ResolvedFamily(const LOGFONTW& font);

}  // namespace winplat::gdi
