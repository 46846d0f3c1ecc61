/*
 * Creates, resets and destroys the record that GDI keeps for one device context. DrvEnablePDEV
 * allocates a zeroed record and merges the job's settings into it. It then derives, in turn, the
 * zoomed resolutions, the page geometry and band plan, the default fonts, the palette and the
 * halftone data. Last, it answers GDI's GDIINFO and DEVINFO queries from those fields, so each
 * step relies on the ones before it. DrvCompletePDEV stores the engine's handle. DrvResetPDEV
 * sends any page still open on the old record, and DrvDisablePDEV releases surface resources, the
 * palette and the record.
 */
#include "DeviceRecord.h"

#include <DevmodeMerge.h>
#include <ModelTables.h>
#include <OsVersion.h>
#include <SpoolerAccess.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Hooks.h"
#include "PageOutput.h"
#include "RenderModel.h"
#include "Surface.h"

namespace render {
namespace {

// Field selector passed to GetPrinterField when DrvEnablePDEV reads the printer's name.
constexpr int kPrinterNameSelector = 14;

// What the driver reports to GDI for halftoning. The settings record's halftone part
// (common::DefaultHalftoneInfo) is carried in the record but not used here; it differs in cyan's
// Y (65534 there, 0 here), so the two tables are not one.
constexpr HalftoneData kHalftone = {
    HT_FLAG_HAS_BLACK_DYE,
    7,
    0,
    {{6810, 3050, 0},
     {2260, 6550, 0},
     {1810, 500, 0},
     {2000, 2450, 0},
     {5210, 2100, 0},
     {4750, 5100, 0},
     {3324, 3474, 10000},
     10000,
     10000,
     10000,
     1422,
     952,
     787,
     495,
     324,
     248},
};

// Index of the paper chosen in the job's settings; SetupPdev and RefreshPageInfo both look up the
// paper's size through it.
int PaperIndex(const PDEV& pdev) {
    return common::FindPaperIndex(&pdev.settings, pdev.settings.dmPrivate.paperId);
}

// Must run after the settings are merged and before SetupPdev, which reads orientation and xDpi
// from here. All three ZoomedDpi calls take baseX as their last argument, the vertical and
// diagonal ones included.
void SetRenderDefaults(PDEV& pdev) {
    const DevmodePrivate& s = pdev.settings.dmPrivate;
    const UINT baseX = static_cast<UINT>(common::GetResolutionX(&pdev.settings, s.resolutionIndex));
    const UINT baseY = static_cast<UINT>(common::GetResolutionY(&pdev.settings, s.resolutionIndex));
    pdev.orientation = s.orientation;
    pdev.xDpi = ZoomedDpi(DpiKind::X, s.zoom, baseX, baseX);
    pdev.yDpi = ZoomedDpi(DpiKind::Y, s.zoom, baseY, baseX);
    pdev.diagonalDpi =
        ZoomedDpi(DpiKind::Diagonal, s.zoom, static_cast<UINT>(GetResolutionDiagonal()), baseX);
    pdev.copyCount = s.copies;
    // The buffer sizes are fixed constants and do not depend on the paper or the resolution.
    pdev.outputCapacity = kOutputCapacity;
    pdev.columnBufferSize = kColumnBufferSize;
    pdev.lineBufferSize = kLineBufferSize;
    pdev.pageImageSize = kPageImageSize;
}

void BuildDefaultFonts(PDEV& pdev) {
    const LONG baseX =
        common::GetResolutionX(&pdev.settings, pdev.settings.dmPrivate.resolutionIndex);
    LOGFONTW font{};
    // Ten points at the base horizontal resolution, rounded up: at 300 dpi, (3000 + 71) / 72 = 42
    // pixels. The minus sign asks GDI to match the character height rather than the cell height.
    font.lfHeight = -((10 * baseX + 71) / 72);
    font.lfWeight = 400;
    font.lfOutPrecision = 2;
    font.lfClipPrecision = 1;
    struct Face {
        LOGFONTW* font;
        BYTE charSet;
        BYTE pitchAndFamily;
        std::u16string_view name;
    };
    // The shared template is copied into each of the three record fonts; only the charset,
    // pitch-and-family and face name differ between them.
    const Face faces[] = {{&pdev.defaultFont, 128, 0x11, u"Arial"},
                          {&pdev.variablePitchFont, 0, 0x22, u"Helvetica"},
                          {&pdev.fixedPitchFont, 0, 0x31, u"Courier"}};
    for (const Face& f : faces) {
        *f.font = font;
        f.font->lfCharSet = f.charSet;
        f.font->lfPitchAndFamily = f.pitchAndFamily;
        // Only the name's characters are copied; the terminating zero comes from the
        // zero-initialised template, so a name must stay shorter than the face-name array.
        std::copy(f.name.begin(), f.name.end(), f.font->lfFaceName);
    }
}

// Returns false only when the palette cannot be created, and the caller then frees the record.
// Geometry uses the orientation and xDpi set by SetRenderDefaults, and the band plan uses that
// geometry, so the first steps must keep this order.
bool SetupPdev(PDEV& pdev, HANDLE printer) {
    const int index = PaperIndex(pdev);
    common::PaperExtent paper{};
    common::GetPaperSize(&pdev.settings, index, &paper);
    SIZEL micrometres{};
    GetPaperMicrometres(index, &micrometres);
    pdev.geometry =
        ComputePageGeometry(pdev.orientation, {paper.width, paper.length}, micrometres, pdev.xDpi);
    pdev.bandPlan =
        InitBandPlan(pdev.geometry.pageWidth, pdev.geometry.pageHeight, pdev.orientation);
    BuildDefaultFonts(pdev);
    pdev.printer = printer;
    // hdev stays null until DrvCompletePDEV stores the engine's handle.
    pdev.hdev = nullptr;
    pdev.deviceSurface = nullptr;
    pdev.palette = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    if (!pdev.palette) return false;
    // Band state starts value-initialised, so banding is off and the current band is zero.
    pdev.bands = {};
    // Page data goes out through WritePrinter on the printer handle.
    pdev.writer = {printer, WritePrinter, nullptr, 0, FALSE};
    pdev.pageOpen = FALSE;
    pdev.halftone = kHalftone;
    pdev.colorAdjustment = common::DefaultColorAdjustment;
    return true;
}

// GDI's capability records: the caller's whole buffer is cleared, then as much of the record as
// fits is copied.
template <typename Record>
void CopyCut(const Record& record, void* out, ULONG cj) {
    // A null buffer gets nothing. With cj smaller than the record the copy is cut short; with cj
    // larger, the tail stays zero.
    if (!out) return;
    std::memset(out, 0, cj);
    std::memcpy(out, &record, std::min<size_t>(cj, sizeof record));
}

void FillGdiInfo(const PDEV& pdev, ULONG* pdevcaps, ULONG cjCaps) {
    // GDI is given x and y swapped for landscape: with 300 by 600 in the record, a landscape page
    // reports 600 horizontally.
    const bool portrait = pdev.orientation == DMORIENT_PORTRAIT;
    const ULONG x = portrait ? pdev.xDpi : pdev.yDpi;
    const ULONG y = portrait ? pdev.yDpi : pdev.xDpi;
    const PageGeometry& g = pdev.geometry;
    GDIINFO gi{};
    gi.ulVersion = 0x400;
    gi.ulTechnology = DT_RASPRINTER;
    gi.ulHorzSize = static_cast<ULONG>(g.paperWidth / 10);
    gi.ulVertSize = static_cast<ULONG>(g.paperLength / 10);
    gi.ulHorzRes = g.pageWidth;
    gi.ulVertRes = g.pageHeight;
    gi.cBitsPixel = 24;
    gi.cPlanes = 1;
    gi.ulNumColors = 0xFFFFFF;
    gi.ulLogPixelsX = x;
    gi.ulLogPixelsY = y;
    gi.ulAspectX = x;
    gi.ulAspectY = y;
    gi.ulAspectXY = pdev.diagonalDpi;
    gi.xStyleStep = 1;
    gi.yStyleStep = 1;
    // Style-step denominator taken from the reported x resolution; 300 dpi gives 6.
    gi.denStyleStep = static_cast<LONG>(x / 50);
    gi.ptlPhysOffset = {g.physicalOffsetX, g.physicalOffsetY};
    gi.szlPhysSize = {static_cast<LONG>(g.pageWidth), static_cast<LONG>(g.pageHeight)};
    // These halftone fields come from kHalftone, which SetupPdev copies into the record.
    gi.ciDevice = pdev.halftone.colorInfo;
    gi.ulDevicePelsDPI = pdev.halftone.devicePelsDpi;
    gi.ulHTPatternSize = pdev.halftone.patternSize;
    gi.ulPrimaryOrder = PRIMARY_ORDER_ABC;
    gi.ulHTOutputFormat = HT_FORMAT_24BPP;
    gi.flHTFlags = pdev.halftone.flags;
    CopyCut(gi, pdevcaps, cjCaps);
}

void FillDevInfo(const PDEV& pdev, DEVINFO* pdi, ULONG cjDevInfo) {
    DEVINFO di{};
    di.flGraphicsCaps = GCAPS_HALFTONE;
    // Bezier and fill-mode capabilities are claimed only on Vista or later; older systems get
    // halftone only.
    if (common::GetOsVersionCode() >= common::kOsWindowsVista)
        di.flGraphicsCaps |= GCAPS_BEZIERS | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL;
    di.lfDefaultFont = pdev.defaultFont;
    di.lfAnsiVarFont = pdev.variablePitchFont;
    di.lfAnsiFixFont = pdev.fixedPitchFont;
    di.iDitherFormat = BMF_24BPP;
    di.hpalDefault = pdev.palette;
    CopyCut(di, pdi, cjDevInfo);
}

}  // namespace

// A nonzero result from ProcessDevmode means success; the fixed render-job flags and tag are
// passed every time.
BOOL GetJobDevmode(JobDevmode* dest, const DEVMODEW* pdm, HANDLE printer,
                   const WCHAR* printerName) {
    return common::ProcessDevmode(dest, pdm, printer, printerName, nullptr,
                                  common::kRenderJobRequest.flags,
                                  common::kRenderJobRequest.tag) != 0;
}

void RefreshPageInfo(PDEV& pdev) {
    const DevmodePrivate& s = pdev.settings.dmPrivate;
    PageInfo& info = pdev.pageInfo;
    SIZEL pixels{};
    GetPaperPixels(PaperIndex(pdev), &pixels);
    info.paperPixelWidth = static_cast<UINT>(pixels.cx);
    info.paperPixelHeight = static_cast<UINT>(pixels.cy);
    info.paperId = s.paperId;
    info.rotate180 = s.rotate180;
    info.paperCut = s.paperCut;
    info.density = s.density;
    info.tone = s.tone;
    info.trailEdgeCorrection = s.trailEdgeCorrection;
    info.placement = {};
    info.filterSettingsValid = s.filterSettings.valid;
    info.filterSettingsLength = static_cast<LONG>(s.filterSettings.length);
    // The whole destination array is copied whatever filterSettingsLength says; the length is
    // handed on as a separate field.
    std::memcpy(info.filterSettings, s.filterSettings.area, sizeof info.filterSettings);
}

}  // namespace render

// Returns null on any failure and frees whatever it allocated; nothing is allocated before the
// printer name has been read.
DHPDEV APIENTRY DrvEnablePDEV(DEVMODEW* pdm, LPWSTR, ULONG cPat, HSURF* phsurfPatterns,
                              ULONG cjCaps, ULONG* pdevcaps, ULONG cjDevInfo, DEVINFO* pdi, HDEV,
                              LPWSTR, HANDLE hDriver) {
    WCHAR printerName[MAX_PATH];
    if (!common::GetPrinterField(hDriver, nullptr, printerName, sizeof printerName,
                                 render::kPrinterNameSelector))
        return nullptr;
    // GPTR gives fixed, zero-filled memory, so every field not set below starts at zero.
    auto* pdev = static_cast<render::PDEV*>(GlobalAlloc(GPTR, sizeof(render::PDEV)));
    if (!pdev) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!render::GetJobDevmode(&pdev->settings, pdm, hDriver, printerName)) {
        GlobalFree(pdev);
        return nullptr;
    }
    // The marks and size are written before the record is returned; every later hook reaches the
    // record only through CheckedPdev.
    pdev->leadingMark = render::kPdevMark;
    pdev->size = sizeof(render::PDEV);
    pdev->tail.trailingMark = render::kPdevMark;
    render::SetRenderDefaults(*pdev);
    if (!render::SetupPdev(*pdev, hDriver)) {
        GlobalFree(pdev);
        return nullptr;
    }
    // Page info needs the paper index, and the GDI answers need the geometry, fonts, palette and
    // halftone, so these calls come after SetupPdev.
    render::RefreshPageInfo(*pdev);
    render::FillGdiInfo(*pdev, pdevcaps, cjCaps);
    render::FillDevInfo(*pdev, pdi, cjDevInfo);
    // No pattern surfaces are supplied; each slot GDI provides is set to null.
    if (phsurfPatterns)
        for (ULONG i = 0; i < cPat; ++i) phsurfPatterns[i] = nullptr;
    return reinterpret_cast<DHPDEV>(pdev);
}

VOID APIENTRY DrvCompletePDEV(DHPDEV dhpdev, HDEV hdev) {
    // An invalid handle is ignored.
    if (render::PDEV* pdev = render::CheckedPdev(dhpdev)) pdev->hdev = hdev;
}

BOOL APIENTRY DrvResetPDEV(DHPDEV dhpdevOld, DHPDEV dhpdevNew) {
    // Both records must pass the check, but only the old one is touched: its open page is sent and
    // its writer flushed.
    render::PDEV* old = render::CheckedPdev(dhpdevOld);
    if (!old || !render::CheckedPdev(dhpdevNew)) return FALSE;
    if (old->pageOpen) {
        // A single-band page still lies in the band bitmap: copy it before it is sent.
        if (!old->bands.banding) render::CopyCurrentBand(*old);
        render::SendPage(*old);
        old->pageOpen = FALSE;
    }
    render::FlushWriter(old->writer);
    return TRUE;
}

VOID APIENTRY DrvDisablePDEV(DHPDEV dhpdev) {
    render::PDEV* pdev = render::CheckedPdev(dhpdev);
    if (!pdev) return;
    render::FreeSurfaceResources(*pdev);  // normally already released by DrvDisableSurface
    if (pdev->palette) EngDeletePalette(pdev->palette);
    // Freed with GlobalFree to match the GlobalAlloc in DrvEnablePDEV.
    GlobalFree(pdev);
}
