// The two escapes the driver answers (which escapes it supports, and the copy count) and the
// font hooks of a device without fonts of its own.
#include <cstring>

#include "Hooks.h"
#include "Pdev.h"

namespace render {
namespace {

// The count reaches the printer in the next page header, as its low 16 bits; no range check.
BOOL SetCopyCount(PDEV& pdev, ULONG cjIn, const void* pvIn, ULONG cjOut, void* pvOut) {
    if (pvIn && cjIn >= sizeof(LONG)) std::memcpy(&pdev.copyCount, pvIn, sizeof(LONG));
    if (pvOut && cjOut >= sizeof(LONG)) std::memcpy(pvOut, &pdev.copyCount, sizeof(LONG));
    return TRUE;
}

}  // namespace
}  // namespace render

ULONG APIENTRY DrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                         PVOID pvOut) {
    // The escape asked about is read only from an input that holds its 16 bits.
    const bool asked = iEsc == QUERYESCSUPPORT && pvIn && cjIn >= sizeof(WORD);
    WORD askedEscape = 0;
    if (asked) std::memcpy(&askedEscape, pvIn, sizeof askedEscape);

    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return 0;
    switch (iEsc) {
        case QUERYESCSUPPORT:
            return asked && (askedEscape == QUERYESCSUPPORT || askedEscape == SETCOPYCOUNT);
        case SETCOPYCOUNT:
            return render::SetCopyCount(*pdev, cjIn, pvIn, cjOut, pvOut);
        default:
            return 0;
    }
}

PIFIMETRICS APIENTRY DrvQueryFont(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG_PTR*) {
    if (!render::IsValidPdev(dhpdev)) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

PVOID APIENTRY DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG, ULONG_PTR*) {
    if (!render::IsValidPdev(dhpdev)) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

LONG APIENTRY DrvQueryFontData(DHPDEV dhpdev, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID, ULONG) {
    if (!render::IsValidPdev(dhpdev)) SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<LONG>(FD_ERROR);
}

ULONG APIENTRY DrvGetGlyphMode(DHPDEV, FONTOBJ*) {
    return FO_GLYPHBITS;
}
