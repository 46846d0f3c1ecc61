// The font a dialog template names and the dialog units it gives: the font is made at the
// template's point size for the screen's 96 pixels an inch, and its units are measured as
// Windows measures them, so that a template's controls take the room their font needs.
#include <windows.h>
#include <winplat/strings.h>

#include <algorithm>

#include "dialogs.h"

namespace winplat::user {
namespace {

constexpr LONG kScreenDpi = 96;

bool NamesFont(const WINPLAT_DIALOG& t) {
    return (t.style & DS_SETFONT) && t.font.face && t.font.face[0];
}

}  // namespace

HFONT TemplateFont(const WINPLAT_DIALOG& t) {
    if (!NamesFont(t)) return nullptr;
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>((t.font.pointSize * kScreenDpi + 36) / 72);
    lf.lfWeight = t.font.weight ? t.font.weight : FW_NORMAL;
    lf.lfItalic = t.font.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, t.font.face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

SIZE FontBaseUnits(HFONT font) {
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return SystemBaseUnits();
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters{};
    TEXTMETRICW tm{};
    bool measured = GetTextExtentPoint32W(dc, kLetters, 52, &letters) && GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (!measured) return SystemBaseUnits();
    return SIZE{std::max<LONG>(1, (letters.cx / 26 + 1) / 2), std::max<LONG>(1, tm.tmHeight)};
}

SIZE TemplateBaseUnits(const WINPLAT_DIALOG& t) {
    HFONT font = TemplateFont(t);
    if (!font) return SystemBaseUnits();
    SIZE units = FontBaseUnits(font);
    DeleteObject(font);
    return units;
}

}  // namespace winplat::user
