// Fonts by face name: fontconfig resolves a LOGFONT to an installed face (the platform's
// substitutes file loaded over the host's configuration), FreeType sizes it at the LOGFONT's
// height, measures it with Windows' cell metrics and renders strings in monochrome.
#include "fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <winplat/strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

namespace winplat::gdi {
namespace {

std::mutex fontMutex;  // fontconfig's configuration and FreeType faces are not shared safely

// An installed face that a LOGFONT resolved to.
struct Resolved {
    FT_Face face = nullptr;
    std::string family;
};

// The host's configuration with the platform's substitutes over it, made once. It is destroyed
// when the process ends: fontconfig keeps its sets behind offsets rather than pointers, which a
// leak checker cannot follow from a pointer that is merely kept.
FcConfig* Configuration() {
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (c)
            FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(WINPLAT_FONT_SUBSTITUTES),
                                 FcTrue);
        return std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>(c, &FcConfigDestroy);
    }();
    return config.get();
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// The family fontconfig is asked for: the face name, or for an empty one the generic family
// that the LOGFONT's pitch and family name.
std::string Family(const LOGFONTW& lf) {
    std::string face =
        ToUtf8(std::u16string_view(lf.lfFaceName, BoundedLength(lf.lfFaceName, LF_FACESIZE)));
    if (!face.empty()) return face;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
        return "monospace";
    return (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN ? "serif" : "sans-serif";
}

Resolved Match(const std::string& family, LONG weight, bool italic) {
    Resolved found;
    FcConfig* config = Configuration();
    FT_Library library = Library();
    if (!config || !library) return found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(
        pattern, FC_WEIGHT,
        FcWeightFromOpenType(std::clamp<int>(weight ? weight : FW_NORMAL, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return found;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &found.face) != 0)
            found.face = nullptr;
    }
    if (found.face && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        found.family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(match);
    return found;
}

// The face of a LOGFONT, resolved once for each family, weight and slant; the lock is held.
const Resolved& Resolve(const LOGFONTW& lf) {
    static std::map<std::tuple<std::string, LONG, bool>, Resolved> faces;
    std::string family = Family(lf);
    for (char& c : family) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto key = std::make_tuple(family, lf.lfWeight, lf.lfItalic != 0);
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, Match(Family(lf), lf.lfWeight, lf.lfItalic)).first;
    return it->second;
}

// The ascent and descent of the face's cell in font units: the Windows metrics of its OS/2
// table, else its horizontal header's.
std::pair<double, double> CellUnits(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return {os2->usWinAscent, os2->usWinDescent};
    return {static_cast<double>(face->ascender), -static_cast<double>(face->descender)};
}

// The em size in pixels: lfHeight < 0 gives it, > 0 gives the cell height, 0 a 12-point font.
LONG EmPixels(const LOGFONTW& lf, FT_Face face, ULONG dpi) {
    double em;
    if (lf.lfHeight < 0) {
        em = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        auto [ascent, descent] = CellUnits(face);
        double cell = ascent + descent;
        em = cell > 0 ? lf.lfHeight * face->units_per_EM / cell : lf.lfHeight;
    } else {
        em = 12.0 * (dpi ? dpi : 96) / 72;
    }
    return static_cast<LONG>(std::clamp(std::lround(em), 1L, 4096L));
}

LONG Scaled(double units, LONG em, FT_Face face) {
    return static_cast<LONG>(std::lround(units * em / face->units_per_EM));
}

// The face of the LOGFONT sized for it, and its em in pixels; null when there is none.
FT_Face Sized(const LOGFONTW& lf, ULONG dpi, LONG* em) {
    FT_Face face = Resolve(lf).face;
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    *em = EmPixels(lf, face, dpi);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(*em));
    return face;
}

void CellMetrics(FT_Face face, LONG em, LONG* ascent, LONG* descent) {
    auto [a, d] = CellUnits(face);
    *ascent = Scaled(a, em, face);
    *descent = Scaled(d, em, face);
}

// The UTF-32 code points of a UTF-16 string, pairs joined.
template <class Each>
void ForEachCodePoint(std::u16string_view text, Each each) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        each(cp);
    }
}

constexpr FT_Int32 kMonoLoad = FT_LOAD_TARGET_MONO;

// The hinted advance of a glyph in 26.6 pixels, kept for each face and size.
FT_Pos Advance(FT_Face face, LONG em, FT_UInt index) {
    static std::unordered_map<FT_Face, std::unordered_map<uint64_t, FT_Pos>> advances;
    uint64_t key = (static_cast<uint64_t>(em) << 32) | index;
    auto& known = advances[face];
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    FT_Pos advance = FT_Load_Glyph(face, index, kMonoLoad) == 0 ? face->glyph->advance.x : 0;
    known.emplace(key, advance);
    return advance;
}

// A glyph as the text calls draw it: its GLYPHBITS record (empty when FreeType cannot load it)
// and its hinted advance in 26.6 pixels.
struct RenderedGlyph {
    std::vector<BYTE> bits;
    FT_Pos advance = 0;
};

// The glyph of a face at an em size rendered in monochrome, rendered once and kept: the same
// face, size and flags always give the same image.
const RenderedGlyph& Rendered(FT_Face face, LONG em, FT_UInt index) {
    static std::unordered_map<FT_Face, std::unordered_map<uint64_t, RenderedGlyph>> rendered;
    const uint64_t key = (static_cast<uint64_t>(em) << 32) | index;
    auto& known = rendered[face];
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    RenderedGlyph glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | kMonoLoad | FT_LOAD_MONOCHROME) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        LONG width = static_cast<LONG>(bm.width), rows = static_cast<LONG>(bm.rows);
        LONG rowBytes = (width + 7) / 8;
        glyph.bits.assign(std::max(sizeof(GLYPHBITS),
                                   offsetof(GLYPHBITS, aj) + static_cast<size_t>(rowBytes) * rows),
                          0);
        auto* gb = reinterpret_cast<GLYPHBITS*>(glyph.bits.data());
        gb->ptlOrigin = {slot->bitmap_left, -slot->bitmap_top};
        gb->sizlBitmap = {width, rows};
        BYTE* out = glyph.bits.data() + offsetof(GLYPHBITS, aj);
        for (LONG r = 0; r < rows && bm.pixel_mode == FT_PIXEL_MODE_MONO; ++r)
            std::memcpy(out + static_cast<size_t>(r) * rowBytes,
                        bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, rowBytes);
        glyph.advance = slot->advance.x;
    }
    return known.emplace(key, std::move(glyph)).first->second;
}

}  // namespace

bool RenderText(const LOGFONTW& lf, ULONG dpi, std::u16string_view text, GlyphRun* run) {
    std::lock_guard lock(fontMutex);
    FT_Face face = Sized(lf, dpi, &run->emPixels);
    if (!face) return false;
    CellMetrics(face, run->emPixels, &run->ascent, &run->descent);
    FT_Pos pen = 0;  // 26.6
    ForEachCodePoint(text, [&](char32_t cp) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        const RenderedGlyph& rendered = Rendered(face, run->emPixels, index);
        if (rendered.bits.empty()) return;
        GlyphRun::Glyph g;
        g.bits = rendered.bits;
        g.origin = {static_cast<LONG>((pen + 32) >> 6), 0};
        g.handle = index;
        run->glyphs.push_back(std::move(g));
        pen += rendered.advance;
    });
    run->advance = static_cast<LONG>((pen + 32) >> 6);
    return true;
}

bool MeasureText(const LOGFONTW& lf, ULONG dpi, std::u16string_view text, LONG* advance) {
    std::lock_guard lock(fontMutex);
    LONG em = 0;
    FT_Face face = Sized(lf, dpi, &em);
    if (!face) return false;
    FT_Pos pen = 0;
    ForEachCodePoint(text,
                     [&](char32_t cp) { pen += Advance(face, em, FT_Get_Char_Index(face, cp)); });
    *advance = static_cast<LONG>((pen + 32) >> 6);
    return true;
}

bool MetricsOf(const LOGFONTW& lf, ULONG dpi, FontMetrics* metrics) {
    std::lock_guard lock(fontMutex);
    LONG em = 0;
    FT_Face face = Sized(lf, dpi, &em);
    if (!face) return false;
    FontMetrics m;
    m.emPixels = em;
    CellMetrics(face, em, &m.ascent, &m.descent);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea) {
        auto [a, d] = CellUnits(face);
        double gap = hhea->Line_Gap - ((a + d) - (hhea->Ascender - hhea->Descender));
        m.externalLeading = std::max<LONG>(0, Scaled(gap, em, face));
    }
    m.aveCharWidth =
        os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
            ? Scaled(os2->xAvgCharWidth, em, face)
            : static_cast<LONG>((Advance(face, em, FT_Get_Char_Index(face, 'x')) + 32) >> 6);
    m.maxCharWidth = Scaled(static_cast<double>(face->bbox.xMax) - face->bbox.xMin, em, face);
    m.weight = os2 && os2->version != 0xFFFF && os2->usWeightClass ? os2->usWeightClass
               : (face->style_flags & FT_STYLE_FLAG_BOLD)          ? FW_BOLD
                                                                   : FW_NORMAL;
    m.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    m.fixedPitch = FT_IS_FIXED_WIDTH(face);
    *metrics = m;
    return true;
}

std::string ResolvedFamily(const LOGFONTW& lf) {
    std::lock_guard lock(fontMutex);
    return Resolve(lf).family;
}

}  // namespace winplat::gdi
