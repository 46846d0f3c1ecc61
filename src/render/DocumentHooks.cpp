// Documents, pages and bands. On the single-band road GDI draws the whole page at once and
// DrvSendPage finishes it; on the banding road GDI draws band by band and the last DrvNextBand
// finishes it.
#include "DeviceRecord.h"
#include "Hooks.h"
#include "PageOutput.h"
#include "Surface.h"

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

BOOL APIENTRY DrvStartDoc(SURFOBJ* pso, LPWSTR, DWORD) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    FlushWriter(pdev->writer);
    return TRUE;
}

BOOL APIENTRY DrvStartPage(SURFOBJ* pso) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    RefreshPageInfo(*pdev);
    if (!pdev->bands.banding) {
        OpenPage(*pdev);
        MakeBandCurrent(*pdev, 0);
        EraseBand(*pdev);
    }
    return TRUE;
}

BOOL APIENTRY DrvSendPage(SURFOBJ* pso) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    if (pdev->bands.banding) return TRUE;  // the last band has sent the page
    CopyCurrentBand(*pdev);
    EraseBand(*pdev);
    FinishPage(*pdev);
    return TRUE;
}

BOOL APIENTRY DrvEndDoc(SURFOBJ* pso, FLONG) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    FlushWriter(pdev->writer);
    pdev->pageOpen = FALSE;
    pdev->writer.writeFailed = FALSE;
    return TRUE;
}

BOOL APIENTRY DrvStartBanding(SURFOBJ* pso, POINTL* pptl) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    MakeBandCurrent(*pdev, 0);
    if (pptl) *pptl = pdev->bands.origin;
    EraseBand(*pdev);
    return TRUE;
}

BOOL APIENTRY DrvNextBand(SURFOBJ* pso, POINTL* pptl) {
    PDEV* pdev = CheckedPdev(pso);
    if (!pdev) return FALSE;
    if (pdev->bands.current == 0) OpenPage(*pdev);
    CopyCurrentBand(*pdev);
    EraseBand(*pdev);
    POINTL next{-1, -1};
    if (pdev->bands.current + 1 < pdev->bands.layout.count) {
        MakeBandCurrent(*pdev, pdev->bands.current + 1);
        next = pdev->bands.origin;
    } else {
        FinishPage(*pdev);
        MakeBandCurrent(*pdev, 0);
    }
    if (pptl) *pptl = next;
    return TRUE;
}
