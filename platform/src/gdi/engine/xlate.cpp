// Colour translation: a table for indexed sources, or the swap between the byte orders of
// PAL_BGR (blue in the low byte, as in DIBs) and PAL_RGB (red in the low byte, as the band).
#include <windows.h>
#include <winddi.h>

WINPLAT_API ULONG APIENTRY XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor) {
    if (!pxlo || (pxlo->flXlate & XO_TRIVIAL)) return iColor;
    if (pxlo->flXlate & XO_TABLE) {
        return pxlo->pulXlate && iColor < pxlo->cEntries ? pxlo->pulXlate[iColor] : 0;
    }
    bool swap = (pxlo->iSrcType == PAL_BGR && pxlo->iDstType == PAL_RGB) ||
                (pxlo->iSrcType == PAL_RGB && pxlo->iDstType == PAL_BGR);
    if (!swap) return iColor & 0xFFFFFF;
    return ((iColor & 0xFF) << 16) | (iColor & 0xFF00) | ((iColor >> 16) & 0xFF);
}
