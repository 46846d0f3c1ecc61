// Colour translation: a table for indexed sources, or the swap between the byte orders of
// PAL_BGR (blue in the low byte, as in DIBs) and PAL_RGB (red in the low byte, as the band).
#include <windows.h>
#include <winddi.h>

#include "pixels.h"

namespace winplat::gdi {
namespace {

// True for a translation between the byte orders of PAL_BGR and PAL_RGB.
bool SwapsChannels(const XLATEOBJ& xlo) {
    return (xlo.iSrcType == PAL_BGR && xlo.iDstType == PAL_RGB) ||
           (xlo.iSrcType == PAL_RGB && xlo.iDstType == PAL_BGR);
}

}  // namespace
}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API ULONG APIENTRY XLATEOBJ_iXlate(XLATEOBJ* pxlo, ULONG iColor) {
    if (!pxlo || (pxlo->flXlate & XO_TRIVIAL)) return iColor;
    if (pxlo->flXlate & XO_TABLE) {
        return pxlo->pulXlate && iColor < pxlo->cEntries ? pxlo->pulXlate[iColor] : 0;
    }
    if (!SwapsChannels(*pxlo)) return iColor & 0xFFFFFF;
    return SwapRedAndBlue(iColor);
}
