// GdiTestDriver.dll: a rendering driver that draws nothing of its own. Every drawing hook hands
// the call to the engine with its band bitmap as destination and the brush origins moved into
// band coordinates; the page is put together from the bands and written to the printer.
#include <winspool.h>

#include <winplat/module.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_driver.h"

namespace {

// Read by EnablePDEV, EnableSurface and CopyBand, so TestDriverConfigure must run before a device
// is enabled for its sizes to apply.
TestDriverConfig config;
// One line per hook; TestDriverCalls returns a pointer into this string that changes with the next
// Log or clear.
std::string calls;
// Copied before the page is written, so a test sees the page even when WritePrinter fails.
std::vector<BYTE> lastPage;

void Log(const std::string& line) {
    calls += line + "\n";
}

// Per-device state. Its address is the DHPDEV given to the engine and also the DHSURF of the
// device surface, which lets Of recover it from any SURFOBJ the engine passes. page holds the
// whole image, 3 bytes a pixel, rows of 3 x pageWidth with no padding; current is the index of the
// band being drawn.
struct Pdev {
    HDEV hdev = nullptr;
    HANDLE printer = nullptr;
    HPALETTE palette = nullptr;
    HBITMAP bandBitmap = nullptr;
    SURFOBJ* band = nullptr;
    HSURF device = nullptr;
    LONG bandHeight = 0;
    LONG bands = 1;
    LONG current = 0;
    std::vector<BYTE> page;
};

// Relies on the engine filling dhpdev on the device surface's SURFOBJ.
Pdev* Of(SURFOBJ* pso) {
    return reinterpret_cast<Pdev*>(pso->dhpdev);
}
// With bandHeight 8, band 2 starts at page row 16.
LONG BandTop(const Pdev* p) {
    return p->current * p->bandHeight;
}

// Bands span the full width, so only y moves. A null origin stays null so the engine gets no
// origin. The result points into the caller's local, which must outlive the Eng call it is passed
// to.
POINTL* ToBand(const Pdev* p, POINTL* pt, POINTL* local) {
    if (!pt) return nullptr;
    *local = {pt->x, pt->y - BandTop(p)};
    return local;
}

void EraseBand(Pdev* p) {
    RECTL all{0, 0, p->band->sizlBitmap.cx, p->band->sizlBitmap.cy};
    // 0xFFFFFFFF sets every byte to 0xFF, so each band starts white like the page.
    EngEraseSurface(p->band, &all, 0xFFFFFFFF);
}

// Copies only 3 x pageWidth bytes of each band row, dropping stride padding. It steps by lDelta
// from pvScan0, so row order does not matter. The last band may be partial: with height 30 and
// bands of 8, band 3 starts at row 24 and copies 6 rows.
void CopyBand(Pdev* p) {
    LONG top = BandTop(p);
    for (LONG y = 0; y < p->bandHeight && top + y < config.pageHeight; ++y)
        std::memcpy(p->page.data() + static_cast<size_t>(top + y) * 3 * config.pageWidth,
                    static_cast<BYTE*>(p->band->pvScan0) + y * p->band->lDelta,
                    3 * static_cast<size_t>(config.pageWidth));
}

// Writes the page to the printer; a call that writes nothing is tried again a few times.
BOOL SendToPrinter(Pdev* p) {
    lastPage = p->page;
    const BYTE* bytes = p->page.data();
    size_t left = p->page.size();
    // Up to three writes in a row that move no bytes are allowed; any progress resets the count.
    for (int idle = 0; left > 0 && idle < 3;) {
        DWORD written = 0;
        if (!WritePrinter(p->printer, const_cast<BYTE*>(bytes), static_cast<DWORD>(left),
                          &written)) {
            Log("WritePrinter failed " + std::to_string(GetLastError()));
            return FALSE;
        }
        idle = written == 0 ? idle + 1 : 0;
        bytes += written;
        left -= written;
    }
    // FALSE when the idle limit stopped the loop with bytes still unsent.
    return left == 0;
}

DHPDEV APIENTRY EnablePDEV(DEVMODEW* pdm, LPWSTR, ULONG cPat, HSURF* phsurfPatterns, ULONG cjCaps,
                           ULONG* pdevcaps, ULONG cjDevInfo, DEVINFO* pdi, HDEV hdev, LPWSTR,
                           HANDLE hDriver) {
    // dmCopies is logged so tests can see the copy count the engine passed in.
    Log(std::string("DrvEnablePDEV") + (pdm ? " copies " + std::to_string(pdm->dmCopies) : ""));
    auto* p = new Pdev;
    p->hdev = hdev;
    p->printer = hDriver;
    // This is the first allocation, so on failure only the record has to be freed.
    p->palette = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    if (!p->palette) {
        delete p;
        return nullptr;
    }
    GDIINFO gdi{};
    gdi.ulVersion = 0x400;
    gdi.ulTechnology = DT_RASPRINTER;
    gdi.ulHorzRes = static_cast<ULONG>(config.pageWidth);
    gdi.ulVertRes = static_cast<ULONG>(config.pageHeight);
    gdi.cBitsPixel = 24;
    gdi.cPlanes = 1;
    gdi.ulLogPixelsX = gdi.ulLogPixelsY = 300;
    gdi.szlPhysSize = {config.pageWidth, config.pageHeight};
    // At most cjCaps bytes are copied, so a caps buffer smaller than GDIINFO is not overrun;
    // DEVINFO below is handled the same way.
    std::memcpy(pdevcaps, &gdi, std::min<size_t>(cjCaps, sizeof gdi));
    DEVINFO info{};
    info.flGraphicsCaps = GCAPS_BEZIERS | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL;
    info.iDitherFormat = BMF_24BPP;
    info.hpalDefault = p->palette;
    std::memcpy(pdi, &info, std::min<size_t>(cjDevInfo, sizeof info));
    // The driver offers no pattern surfaces.
    for (ULONG i = 0; i < cPat; ++i) phsurfPatterns[i] = nullptr;
    return reinterpret_cast<DHPDEV>(p);
}

VOID APIENTRY CompletePDEV(DHPDEV dhpdev, HDEV hdev) {
    Log("DrvCompletePDEV");
    // The engine's hdev replaces the one from EnablePDEV. EnableSurface associates with p->hdev,
    // so this must come first.
    reinterpret_cast<Pdev*>(dhpdev)->hdev = hdev;
}

// No state depends on the old PDEV, so nothing is carried over.
BOOL APIENTRY ResetPDEV(DHPDEV, DHPDEV) {
    Log("DrvResetPDEV");
    return TRUE;
}

VOID APIENTRY DisablePDEV(DHPDEV dhpdev) {
    Log("DrvDisablePDEV");
    auto* p = reinterpret_cast<Pdev*>(dhpdev);
    // Frees only the palette and the record; the surfaces must already be gone through
    // DisableSurface.
    EngDeletePalette(p->palette);
    delete p;
}

HSURF APIENTRY EnableSurface(DHPDEV dhpdev) {
    Log("DrvEnableSurface");
    auto* p = reinterpret_cast<Pdev*>(dhpdev);
    // A band height of 0 makes the page a single band.
    p->bandHeight = config.bandHeight > 0 ? config.bandHeight : config.pageHeight;
    // Rounds up: height 30 with bands of 8 gives (30 + 7) / 8 = 4 bands.
    p->bands = (config.pageHeight + p->bandHeight - 1) / p->bandHeight;
    p->page.assign(static_cast<size_t>(3) * config.pageWidth * config.pageHeight, 0xFF);
    SIZEL size{config.pageWidth, p->bandHeight};
    // The stride is rounded up to a multiple of 4: width 5 needs 15 bytes, (15 + 3) & ~3 = 16;
    // width 40 needs 120, already aligned.
    p->bandBitmap = EngCreateBitmap(size, (3 * size.cx + 3) & ~3, BMF_24BPP, BMF_TOPDOWN, nullptr);
    if (!p->bandBitmap) return nullptr;
    // The band bitmap gets no hook flags, while the device surface below gets config.hooks.
    EngAssociateSurface(reinterpret_cast<HSURF>(p->bandBitmap), p->hdev, 0);
    // The band stays locked for the surface's life; every forwarding hook draws on this SURFOBJ.
    p->band = EngLockSurface(reinterpret_cast<HSURF>(p->bandBitmap));
    // Device surface and band have the same size, so band coordinates map one to one within a
    // band.
    p->device = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(p), size, BMF_24BPP);
    // The surface is marked for banding only when there is more than one band. Any failure undoes
    // the steps in reverse and returns no surface.
    if (!p->band || !p->device || !EngAssociateSurface(p->device, p->hdev, config.hooks) ||
        (p->bands > 1 && !EngMarkBandingSurface(p->device))) {
        if (p->device) EngDeleteSurface(p->device);
        if (p->band) EngUnlockSurface(p->band);
        EngDeleteSurface(reinterpret_cast<HSURF>(p->bandBitmap));
        p->device = nullptr;
        p->band = nullptr;
        return nullptr;
    }
    return p->device;
}

// The null checks let this run after a partial or failed EnableSurface. The order is device, then
// unlock, then delete the band bitmap.
VOID APIENTRY DisableSurface(DHPDEV dhpdev) {
    Log("DrvDisableSurface");
    auto* p = reinterpret_cast<Pdev*>(dhpdev);
    if (p->device) EngDeleteSurface(p->device);
    if (p->band) EngUnlockSurface(p->band);
    if (p->bandBitmap) EngDeleteSurface(reinterpret_cast<HSURF>(p->bandBitmap));
    p->device = nullptr;
    p->band = nullptr;
    p->bandBitmap = nullptr;
}

BOOL APIENTRY StartDoc(SURFOBJ* pso, LPWSTR, DWORD jobId) {
    Log("DrvStartDoc job " + std::to_string(jobId));
    return TRUE;
}

BOOL APIENTRY EndDoc(SURFOBJ*, FLONG fl) {
    Log(fl & ED_ABORTDOC ? "DrvEndDoc abort" : "DrvEndDoc");
    return TRUE;
}

BOOL APIENTRY StartPage(SURFOBJ* pso) {
    Log("DrvStartPage");
    Pdev* p = Of(pso);
    // Clears the previous page so unbanded drawing lands on white.
    std::fill(p->page.begin(), p->page.end(), 0xFF);
    p->current = 0;
    EraseBand(p);
    return TRUE;
}

BOOL APIENTRY SendPage(SURFOBJ* pso) {
    Log("DrvSendPage");
    Pdev* p = Of(pso);
    // With one band the page is filled here from the band; with several, NextBand has already
    // copied each one.
    if (p->bands == 1) CopyBand(p);
    return SendToPrinter(p);
}

BOOL APIENTRY StartBanding(SURFOBJ* pso, POINTL* pptl) {
    Pdev* p = Of(pso);
    // The first band starts at page origin 0,0.
    p->current = 0;
    *pptl = {0, 0};
    EraseBand(p);
    Log("DrvStartBanding 0,0");
    return TRUE;
}

BOOL APIENTRY NextBand(SURFOBJ* pso, POINTL* pptl) {
    Pdev* p = Of(pso);
    // The band just drawn goes into the page before it is wiped for the next.
    CopyBand(p);
    EraseBand(p);
    // With bands of 8 on a 30-row page the origins are 0,0, then 0,8, 0,16, 0,24, and then -1,-1,
    // which ends banding and resets current.
    if (++p->current < p->bands) {
        *pptl = {0, BandTop(p)};
    } else {
        p->current = 0;
        *pptl = {-1, -1};
    }
    Log("DrvNextBand " + std::to_string(pptl->x) + "," + std::to_string(pptl->y));
    return TRUE;
}

ULONG APIENTRY Escape(SURFOBJ*, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
    Log("DrvEscape " + std::to_string(iEsc) + " in " + std::to_string(cjIn));
    // Echoes the requested count back as the count in effect. Only this escape returns 1; all
    // others return 0.
    if (iEsc == SETCOPYCOUNT && pvIn && pvOut && cjOut >= 4) std::memcpy(pvOut, pvIn, 4);
    return iEsc == SETCOPYCOUNT ? 1 : 0;
}

VOID APIENTRY DisableDriver() {
    Log("DrvDisableDriver");
}

// Log suffix, empty when the engine passes no origin.
std::string Origin(const POINTL* pt) {
    return pt ? " brush " + std::to_string(pt->x) + "," + std::to_string(pt->y) : "";
}

// The pattern of every drawing hook: draw on the band instead of the device surface, moving only
// the brush origin into band coordinates. Rectangles, clip and source points pass unchanged.
BOOL APIENTRY BitBlt(SURFOBJ* trg, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                     RECTL* prcl, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo,
                     POINTL* pptlBrush, ROP4 rop4) {
    Log("DrvBitBlt" + Origin(pptlBrush));
    POINTL local;
    Pdev* p = Of(trg);
    return EngBitBlt(p->band, src, mask, pco, pxlo, prcl, pptlSrc, pptlMask, pbo,
                     ToBand(p, pptlBrush, &local), rop4);
}

BOOL APIENTRY CopyBits(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prcl,
                       POINTL* pptl) {
    Log("DrvCopyBits");
    // No origin argument, so nothing is translated.
    return EngCopyBits(Of(dst)->band, src, pco, pxlo, prcl, pptl);
}

BOOL APIENTRY StretchBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                         COLORADJUSTMENT* pca, POINTL* pptlHT, RECTL* prclDst, RECTL* prclSrc,
                         POINTL* pptlMask, ULONG iMode) {
    Log("DrvStretchBlt mode " + std::to_string(iMode));
    POINTL local;
    Pdev* p = Of(dst);
    // The halftone origin is the only point moved into band coordinates.
    return EngStretchBlt(p->band, src, mask, pco, pxlo, pca, ToBand(p, pptlHT, &local), prclDst,
                         prclSrc, pptlMask, iMode);
}

BOOL APIENTRY StretchBltROP(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                            COLORADJUSTMENT* pca, POINTL* pptlHT, RECTL* prclDst, RECTL* prclSrc,
                            POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, DWORD rop4) {
    Log("DrvStretchBltROP");
    POINTL local;
    Pdev* p = Of(dst);
    return EngStretchBltROP(p->band, src, mask, pco, pxlo, pca, ToBand(p, pptlHT, &local), prclDst,
                            prclSrc, pptlMask, iMode, pbo, rop4);
}

BOOL APIENTRY PlgBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                     COLORADJUSTMENT* pca, POINTL* pptlBrush, POINTFIX* pptfx, RECTL* prcl,
                     POINTL* pptl, ULONG iMode) {
    Log("DrvPlgBlt");
    POINTL local;
    Pdev* p = Of(dst);
    return EngPlgBlt(p->band, src, mask, pco, pxlo, pca, ToBand(p, pptlBrush, &local), pptfx, prcl,
                     pptl, iMode);
}

BOOL APIENTRY TransparentBlt(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* pco, XLATEOBJ* pxlo,
                             RECTL* prclDst, RECTL* prclSrc, ULONG iTransColor, ULONG ulReserved) {
    Log("DrvTransparentBlt");
    return EngTransparentBlt(Of(dst)->band, src, pco, pxlo, prclDst, prclSrc, iTransColor,
                             ulReserved);
}

BOOL APIENTRY AlphaBlend(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDst,
                         RECTL* prclSrc, BLENDOBJ* pBlendObj) {
    Log("DrvAlphaBlend");
    return EngAlphaBlend(Of(dst)->band, src, pco, pxlo, prclDst, prclSrc, pBlendObj);
}

BOOL APIENTRY GradientFill(SURFOBJ* dst, CLIPOBJ* pco, XLATEOBJ* pxlo, TRIVERTEX* pVertex,
                           ULONG nVertex, PVOID pMesh, ULONG nMesh, RECTL* prclExtents,
                           POINTL* pptlDitherOrg, ULONG ulMode) {
    Log("DrvGradientFill");
    POINTL local;
    Pdev* p = Of(dst);
    return EngGradientFill(p->band, pco, pxlo, pVertex, nVertex, pMesh, nMesh, prclExtents,
                           ToBand(p, pptlDitherOrg, &local), ulMode);
}

BOOL APIENTRY TextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                      RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg,
                      MIX mix) {
    // Dereferences pstro unconditionally, so the engine must always pass one.
    Log("DrvTextOut glyphs " + std::to_string(pstro->cGlyphs) + Origin(pptlOrg));
    POINTL local;
    Pdev* p = Of(pso);
    return EngTextOut(p->band, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque,
                      ToBand(p, pptlOrg, &local), mix);
}

BOOL APIENTRY Paint(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix) {
    Log("DrvPaint");
    POINTL local;
    Pdev* p = Of(pso);
    return EngPaint(p->band, pco, pbo, ToBand(p, pptlBrushOrg, &local), mix);
}

BOOL APIENTRY FillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                       POINTL* pptlBrushOrg, MIX mix, FLONG flOptions) {
    Log("DrvFillPath" + Origin(pptlBrushOrg));
    POINTL local;
    Pdev* p = Of(pso);
    return EngFillPath(p->band, ppo, pco, pbo, ToBand(p, pptlBrushOrg, &local), mix, flOptions);
}

BOOL APIENTRY StrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
    Log("DrvStrokeAndFillPath");
    POINTL local;
    Pdev* p = Of(pso);
    return EngStrokeAndFillPath(p->band, ppo, pco, pxo, pboStroke, plineattrs, pboFill,
                                ToBand(p, pptlBrushOrg, &local), mixFill, flOptions);
}

BOOL APIENTRY StrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                         POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
    Log("DrvStrokePath");
    POINTL local;
    Pdev* p = Of(pso);
    return EngStrokePath(p->band, ppo, pco, pxo, pbo, ToBand(p, pptlBrushOrg, &local), plineattrs,
                         mix);
}

BOOL APIENTRY LineTo(SURFOBJ* pso, CLIPOBJ* pco, BRUSHOBJ* pbo, LONG x1, LONG y1, LONG x2, LONG y2,
                     RECTL* prclBounds, MIX mix) {
    Log("DrvLineTo " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) +
        "," + std::to_string(y2));
    // Line coordinates and bounds are passed as received.
    return EngLineTo(Of(pso)->band, pco, pbo, x1, y1, x2, y2, prclBounds, mix);
}

#define HOOK(index, fn) \
    { index, reinterpret_cast<PFN>(fn) }
// The table handed to the engine, one index and function per hook.
DRVFN hooks[] = {
    HOOK(INDEX_DrvEnablePDEV, EnablePDEV),
    HOOK(INDEX_DrvCompletePDEV, CompletePDEV),
    HOOK(INDEX_DrvResetPDEV, ResetPDEV),
    HOOK(INDEX_DrvDisablePDEV, DisablePDEV),
    HOOK(INDEX_DrvEnableSurface, EnableSurface),
    HOOK(INDEX_DrvDisableSurface, DisableSurface),
    HOOK(INDEX_DrvDisableDriver, DisableDriver),
    HOOK(INDEX_DrvStartDoc, StartDoc),
    HOOK(INDEX_DrvEndDoc, EndDoc),
    HOOK(INDEX_DrvStartPage, StartPage),
    HOOK(INDEX_DrvSendPage, SendPage),
    HOOK(INDEX_DrvStartBanding, StartBanding),
    HOOK(INDEX_DrvNextBand, NextBand),
    HOOK(INDEX_DrvEscape, Escape),
    HOOK(INDEX_DrvBitBlt, BitBlt),
    HOOK(INDEX_DrvCopyBits, CopyBits),
    HOOK(INDEX_DrvStretchBlt, StretchBlt),
    HOOK(INDEX_DrvStretchBltROP, StretchBltROP),
    HOOK(INDEX_DrvPlgBlt, PlgBlt),
    HOOK(INDEX_DrvTransparentBlt, TransparentBlt),
    HOOK(INDEX_DrvAlphaBlend, AlphaBlend),
    HOOK(INDEX_DrvGradientFill, GradientFill),
    HOOK(INDEX_DrvTextOut, TextOut),
    HOOK(INDEX_DrvPaint, Paint),
    HOOK(INDEX_DrvFillPath, FillPath),
    HOOK(INDEX_DrvStrokeAndFillPath, StrokeAndFillPath),
    HOOK(INDEX_DrvStrokePath, StrokePath),
    HOOK(INDEX_DrvLineTo, LineTo),
};

}  // namespace

WINPLAT_EXPORT BOOL APIENTRY DrvEnableDriver(ULONG iEngineVersion, ULONG cj, DRVENABLEDATA* pded) {
    Log("DrvEnableDriver");
    // Engines older than this DDI version are refused, as are enable-data buffers too small to
    // fill.
    if (iEngineVersion < DDI_DRIVER_VERSION_NT5_01_SP1 || cj < sizeof(DRVENABLEDATA)) return FALSE;
    pded->iDriverVersion = DDI_DRIVER_VERSION_NT5_01_SP1;
    // The count comes from the array, so adding an entry needs no other change.
    pded->c = sizeof(hooks) / sizeof(hooks[0]);
    pded->pdrvfn = hooks;
    return TRUE;
}

WINPLAT_EXPORT void TestDriverConfigure(const TestDriverConfig* c) {
    // Only devices and surfaces enabled later pick up the new sizes, since they are read at enable
    // time.
    config = *c;
}
WINPLAT_EXPORT const char* TestDriverCalls() {
    return calls.c_str();
}
WINPLAT_EXPORT void TestDriverClearCalls() {
    calls.clear();
}
WINPLAT_EXPORT const BYTE* TestDriverPage() {
    // Before any page is sent this is the data of an empty vector and must not be read.
    return lastPage.data();
}
