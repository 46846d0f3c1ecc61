// Font selection by face name, pitch, family, weight and slant among the DejaVu faces, and the
// FreeType rendering of strings in monochrome.
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <winplat/strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace winplat::gdi {
namespace {

constexpr char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

std::mutex fontMutex;  // FreeType faces are not safe to share between threads

bool Contains(const std::string& name, const char* part) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

std::string FontFile(const LOGFONTW& lf) {
    std::string face =
        ToUtf8(std::u16string_view(lf.lfFaceName, BoundedLength(lf.lfFaceName, LF_FACESIZE)));
    bool fixed = (lf.lfPitchAndFamily & 0x03) == 1 || Contains(face, "courier") ||
                 Contains(face, "mono") || Contains(face, "consol");
    bool serif = !fixed && ((lf.lfPitchAndFamily & 0xF0) == 0x10 || Contains(face, "times") ||
                            Contains(face, "serif") || Contains(face, "mincho"));
    bool bold = lf.lfWeight >= 600, italic = lf.lfItalic != 0;
    std::string name = fixed ? "DejaVuSansMono" : serif ? "DejaVuSerif" : "DejaVuSans";
    if (bold || italic) {
        name += "-";
        if (bold) name += "Bold";
        if (italic) name += serif ? "Italic" : "Oblique";
    }
    return kFontFolder + name + ".ttf";
}

FT_Face Face(const std::string& file) {
    static FT_Library library = nullptr;
    static std::map<std::string, FT_Face> faces;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    faces.emplace(file, face);
    return face;
}

// The em size in pixels: lfHeight < 0 gives it, > 0 gives the cell height, 0 a 12-point font.
LONG EmPixels(const LOGFONTW& lf, FT_Face face, ULONG dpi) {
    double em;
    if (lf.lfHeight < 0) {
        em = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        double cell = static_cast<double>(face->ascender) - face->descender;
        em = cell > 0 ? lf.lfHeight * face->units_per_EM / cell : lf.lfHeight;
    } else {
        em = 12.0 * (dpi ? dpi : 96) / 72;
    }
    return static_cast<LONG>(std::clamp(std::lround(em), 1L, 4096L));
}

}  // namespace

bool RenderText(const LOGFONTW& lf, ULONG dpi, std::u16string_view text, GlyphRun* run) {
    std::lock_guard lock(fontMutex);
    FT_Face face = Face(FontFile(lf));
    if (!face) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    run->emPixels = EmPixels(lf, face, dpi);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(run->emPixels));
    run->ascent = static_cast<LONG>((face->size->metrics.ascender + 32) >> 6);
    run->descent = static_cast<LONG>((-face->size->metrics.descender + 32) >> 6);
    FT_Pos pen = 0;  // 26.6
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        LONG width = static_cast<LONG>(bm.width), rows = static_cast<LONG>(bm.rows);
        LONG rowBytes = (width + 7) / 8;
        GlyphRun::Glyph g;
        g.bits.assign(std::max(sizeof(GLYPHBITS),
                               offsetof(GLYPHBITS, aj) + static_cast<size_t>(rowBytes) * rows),
                      0);
        auto* gb = reinterpret_cast<GLYPHBITS*>(g.bits.data());
        gb->ptlOrigin = {slot->bitmap_left, -slot->bitmap_top};
        gb->sizlBitmap = {width, rows};
        BYTE* out = g.bits.data() + offsetof(GLYPHBITS, aj);
        for (LONG r = 0; r < rows && bm.pixel_mode == FT_PIXEL_MODE_MONO; ++r)
            std::memcpy(out + static_cast<size_t>(r) * rowBytes,
                        bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, rowBytes);
        g.origin = {static_cast<LONG>((pen + 32) >> 6), 0};
        g.handle = index;
        run->glyphs.push_back(std::move(g));
        pen += slot->advance.x;
    }
    run->advance = static_cast<LONG>((pen + 32) >> 6);
    return true;
}

}  // namespace winplat::gdi
