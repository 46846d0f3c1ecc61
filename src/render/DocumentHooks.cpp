// Documents, pages and bands. On the single-band road GDI draws the whole page at once and
// DrvSendPage finishes it; on the banding road GDI draws band by band and the last DrvNextBand
// finishes it.
#include "DeviceRecord.h"
#include "Hooks.h"
#include "PageOutput.h"
#include "Surface.h"

namespace render {
namespace {

void MakeBandCurrent(PDEV& pdev, LONG index) {
    pdev.bands.current = index;
    const BandRecord& band = pdev.bands.layout.bands[index];
    pdev.bands.origin = {band.originX, band.originY};
}

// The page's start on its way to the printer, before its first band is copied.
void OpenPage(PDEV& pdev) {
    WhitenPageImage(pdev);
    PlacePage(pdev);
    QueuePageHeader(pdev);
    pdev.pageOpen = TRUE;
}

void FinishPage(PDEV& pdev) {
    SendPage(pdev);
    pdev.pageOpen = FALSE;
    FlushWriter(pdev.writer);
}

}  // namespace
}  // namespace render

BOOL APIENTRY DrvStartDoc(SURFOBJ* pso, LPWSTR, DWORD) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    render::FlushWriter(pdev->writer);
    return TRUE;
}

BOOL APIENTRY DrvStartPage(SURFOBJ* pso) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    render::RefreshPageInfo(*pdev);
    if (!pdev->bands.banding) {
        render::OpenPage(*pdev);
        render::MakeBandCurrent(*pdev, 0);
        render::EraseBand(*pdev);
    }
    return TRUE;
}

BOOL APIENTRY DrvSendPage(SURFOBJ* pso) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    if (pdev->bands.banding) return TRUE;  // the last band has sent the page
    render::CopyCurrentBand(*pdev);
    render::EraseBand(*pdev);
    render::FinishPage(*pdev);
    return TRUE;
}

BOOL APIENTRY DrvEndDoc(SURFOBJ* pso, FLONG) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    render::FlushWriter(pdev->writer);
    pdev->pageOpen = FALSE;
    pdev->writer.writeFailed = FALSE;
    return TRUE;
}

BOOL APIENTRY DrvStartBanding(SURFOBJ* pso, POINTL* pptl) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    render::MakeBandCurrent(*pdev, 0);
    if (pptl) *pptl = pdev->bands.origin;
    render::EraseBand(*pdev);
    return TRUE;
}

BOOL APIENTRY DrvNextBand(SURFOBJ* pso, POINTL* pptl) {
    render::PDEV* pdev = render::CheckedPdev(pso);
    if (!pdev) return FALSE;
    if (pdev->bands.current == 0) render::OpenPage(*pdev);
    render::CopyCurrentBand(*pdev);
    render::EraseBand(*pdev);
    POINTL next{-1, -1};
    if (pdev->bands.current + 1 < pdev->bands.layout.count) {
        render::MakeBandCurrent(*pdev, pdev->bands.current + 1);
        next = pdev->bands.origin;
    } else {
        render::FinishPage(*pdev);
        render::MakeBandCurrent(*pdev, 0);
    }
    if (pptl) *pptl = next;
    return TRUE;
}
