// TextOutW, GetTextExtentPoint32W and GetTextMetricsW: the string in the DC's font, its cell's
// top-left corner at (x, y), turned into DrvTextOut with 1-bit glyph images, the text colour as
// foreground brush and, in OPAQUE background mode, the text cell as opaque box in the background
// colour. Underline and strike-out come as extra rectangles. Escapement (turned text) is not
// supported. The extent of a string is its advance by the height of its cell; the metrics are
// the resolved font's at the DC's resolution.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "dc.h"
#include "fonts.h"
#include "objects.h"

using namespace winplat::gdi;

namespace {

// Vertical resolution used to size fonts: the printer's, or 96 for any other DC, so that extent,
// metrics and output agree.
LONG DpiY(const DeviceContext& dc) {
    return dc.printer ? static_cast<LONG>(dc.gdiinfo.ulLogPixelsY) : 96;
}

}  // namespace

WINPLAT_API BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    // A null string is accepted only with a count of zero.
    if (c < 0 || (c > 0 && !lpString) || !psizl) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A DC whose font handle is not found uses the logfont of a default-constructed FontObject.
    LOGFONTW lf = FindFont(dc->font).value_or(FontObject{}).logfont;
    FontMetrics metrics;
    LONG advance = 0;
    // For c == 0 the view points at an empty literal with length 0, so no caller pointer is read.
    std::u16string_view text(c > 0 ? lpString : u"", static_cast<size_t>(c));
    // Both metrics and advance must succeed; a failure returns FALSE without setting a last error
    // here.
    if (!MetricsOf(lf, static_cast<ULONG>(DpiY(*dc)), &metrics) ||
        !MeasureText(lf, static_cast<ULONG>(DpiY(*dc)), text, &advance))
        return FALSE;
    *psizl = SIZE{advance, metrics.ascent + metrics.descent};
    return TRUE;
}

WINPLAT_API BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (!lptm) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LOGFONTW lf = FindFont(dc->font).value_or(FontObject{}).logfont;
    FontMetrics m;
    if (!MetricsOf(lf, static_cast<ULONG>(DpiY(*dc)), &m)) return FALSE;
    TEXTMETRICW tm{};
    tm.tmHeight = m.ascent + m.descent;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    // Internal leading is cell height minus em height, never negative: ascent 15, descent 4 and em
    // 16 give 3.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - m.emPixels);
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    // A requested weight wins; a weight of 0 takes the resolved font's.
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : m.weight;
    // Both aspect fields take the vertical resolution.
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = DpiY(*dc);
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // The upper nibble keeps the requested family; in TEXTMETRIC the TMPF_FIXED_PITCH bit marks a
    // variable-pitch font, hence the inverted test.
    tm.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE |
                                            (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = lf.lfCharSet;
    *lptm = tm;
    return TRUE;
}

WINPLAT_API BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    if (c < 0 || (c > 0 && !lpString) || !InRange({x, y})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An empty string succeeds after validation and draws nothing.
    if (c == 0) return TRUE;
    LOGFONTW lf = FindFont(dc->font).value_or(FontObject{}).logfont;
    auto run = std::make_shared<GlyphRun>();
    // The string and glyph run are captured by value, so the drawing can run again after the
    // caller's buffer is gone.
    std::u16string text(lpString, static_cast<size_t>(c));
    // The horizontal resolution only reaches the FONTOBJ; glyphs are rendered at the vertical one.
    LONG dpiX = dc->printer ? static_cast<LONG>(dc->gdiinfo.ulLogPixelsX) : 96;
    LONG dpiY = DpiY(*dc);
    if (!RenderText(lf, static_cast<ULONG>(dpiY), text, run.get())) return FALSE;
    BRUSHOBJ fore{DeviceColor(*dc, dc->textColor), nullptr, 0};
    BRUSHOBJ back{DeviceColor(*dc, dc->bkColor), nullptr, 0};
    bool opaque = dc->bkMode == OPAQUE;
    // y is the cell's top, so the baseline lies one ascent below it: y 100, ascent 15 and descent
    // 4 give baseline 115 and a cell bottom of 119.
    LONG baseline = y + run->ascent;
    RECTL cell{x, y, x + run->advance, baseline + run->descent};
    std::vector<RECTL> extra;
    // Line thickness scales with the em, at least one pixel: em 28 gives 2.
    LONG thickness = std::max<LONG>(1, run->emPixels / 14);
    // The underline sits one thickness below the baseline: baseline 115 and thickness 2 give rows
    // 117 to 119.
    if (lf.lfUnderline)
        extra.push_back({x, baseline + thickness, x + run->advance, baseline + 2 * thickness});
    // The strike-out line starts a third of the ascent above the baseline.
    if (lf.lfStrikeOut)
        extra.push_back({x, baseline - run->ascent / 3, x + run->advance,
                         baseline - run->ascent / 3 + thickness});
    return Draw(*dc, [=](const Target& t) mutable {
        // Glyph definitions and positions are rebuilt on each call because the positions are
        // shifted into that target's coordinates; the vectors outlive the call to the text
        // routine.
        std::vector<GLYPHDEF> defs(run->glyphs.size());
        std::vector<GLYPHPOS> positions(run->glyphs.size());
        for (size_t i = 0; i < run->glyphs.size(); ++i) {
            auto& g = run->glyphs[i];
            defs[i].pgb = reinterpret_cast<GLYPHBITS*>(g.bits.data());
            // Each glyph's x origin is relative to the pen at x, and its y is the baseline.
            positions[i] = {g.handle, &defs[i], t.Shift(POINTL{x + g.origin.x, baseline})};
        }
        RECTL box = t.Shift(cell);
        STROBJ str{};
        str.cGlyphs = static_cast<ULONG>(positions.size());
        str.rclBkGround = box;
        str.pgp = positions.data();
        str.pwszOrg = text.data();
        FONTOBJ font{};
        font.cxMax = static_cast<ULONG>(run->emPixels);
        font.sizLogResPpi = {dpiX, dpiY};
        std::vector<RECTL> extras;
        for (const RECTL& r : extra) extras.push_back(t.Shift(r));
        // The extra-rectangle list ends with an all-zero rectangle; when nothing precedes it, null
        // is passed instead.
        extras.push_back({0, 0, 0, 0});
        POINTL brushOrigin{0, 0};
        auto hook = t.Hooked<PFN_DrvTextOut>(HOOK_TEXTOUT, INDEX_DrvTextOut);
        // The opaque box and background brush are passed only in OPAQUE mode; otherwise only
        // glyphs and extra rectangles are drawn.
        return (hook ? hook : &EngTextOut)(
            t.so, &str, &font, t.clip, extras.size() > 1 ? extras.data() : nullptr,
            opaque ? &box : nullptr, &fore, opaque ? &back : nullptr, &brushOrigin, 0x0D0D);
    });
}
