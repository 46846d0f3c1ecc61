// Documents and pages on a printer DC, the way GDI drives the driver: DrvStartDoc after the
// spooler's job has started, DrvStartPage, the page's drawing, and then either DrvSendPage or,
// on a banding surface, the banding loop (DrvStartBanding, the drawing again for each band in
// band coordinates, DrvNextBand until it answers (-1, -1)) before DrvSendPage; DrvEndDoc last.
#include <winspool.h>

#include "dc.h"
#include "window_surface.h"
#include "gdi/engine/clip.h"
#include "objects.h"

namespace winplat::gdi {
namespace {

// The band's clip: the page, shifted into band coordinates, met with the surface.
void ClipToBand(DeviceContext& dc, POINTL origin) {
    // With origin (0, 1000), a page of 4800 by 6600 and a surface of 4800 by 1000, the page is {0,
    // -1000, 4800, 5600} and the clip {0, 0, 4800, 1000}.
    RECTL page{-origin.x, -origin.y, static_cast<LONG>(dc.gdiinfo.ulHorzRes) - origin.x,
               static_cast<LONG>(dc.gdiinfo.ulVertRes) - origin.y};
    RECTL surface{0, 0, dc.so->sizlBitmap.cx, dc.so->sizlBitmap.cy};
    dc.clip->rclBounds = Intersect(page, surface);
    dc.clip->iDComplexity = DC_RECT;
    dc.clip->iFComplexity = FC_RECT;
}

Target PrinterTarget(DeviceContext& dc, POINTL origin) {
    ClipToBand(dc, origin);
    // ClipToBand rewrites the DC's single clip object, so a target holds good only until the next
    // PrinterTarget call.
    return {dc.so, &dc.driver, dc.hooks, origin, dc.clip};
}

// A printer DC with its surface (which a failed ResetDCW leaves it without).
DeviceContext* PrinterDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    // An unknown handle keeps FindDC's error; a non-printer DC gives ERROR_INVALID_PARAMETER and a
    // printer DC without a surface ERROR_INVALID_HANDLE.
    if (dc && (!dc->printer || !dc->so)) {
        SetLastError(dc->printer ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

int Fail(DWORD error) {
    SetLastError(error);
    return SP_ERROR;
}

// The banding loop of one page.
bool DrawBands(DeviceContext& dc) {
    auto start = dc.driver.Hook<PFN_DrvStartBanding>(INDEX_DrvStartBanding);
    auto next = dc.driver.Hook<PFN_DrvNextBand>(INDEX_DrvNextBand);
    if (!start || !next) return false;
    POINTL origin{0, 0};
    // A refusal here, or from DrvNextBand, fails the page, and EndPage then skips DrvSendPage.
    if (!start(dc.so, &origin)) return false;
    // A driver that never ends its bands is stopped after as many bands as rows of the page.
    for (ULONG band = 0; band <= dc.gdiinfo.ulVertRes + dc.gdiinfo.ulHorzRes; ++band) {
        if (origin.x == -1 && origin.y == -1) return true;
        DrawBand(dc, origin);
        if (!next(dc.so, &origin)) return false;
    }
    return false;
}

}  // namespace

void DrawBand(DeviceContext& dc, POINTL origin) {
    Target target = PrinterTarget(dc, origin);
    // Every recorded command is replayed against the band; their results are not checked.
    for (const Command& command : dc.page) command(target);
}

BOOL Draw(DeviceContext& dc, Command command) {
    if (dc.windowSurface) {
        CLIPOBJ clip{};
        clip.iDComplexity = DC_RECT;
        clip.rclBounds = dc.windowClip;
        // An empty clip succeeds without drawing and without marking the surface drawn.
        if (dc.windowClip.left >= dc.windowClip.right || dc.windowClip.top >= dc.windowClip.bottom)
            return TRUE;  // nothing of the window may be drawn
        dc.windowSurface->MarkDrawn();
        return command({dc.windowSurface->Bits(), nullptr, 0, {0, 0}, &clip});
    }
    if (!dc.printer) {
        // A memory DC draws into the whole selected bitmap; with none, the call fails.
        BitmapObject* b = FindBitmap(dc.bitmap);
        if (!b) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        CLIPOBJ clip{};
        clip.iDComplexity = DC_RECT;
        clip.rclBounds = {0, 0, b->so->sizlBitmap.cx, b->so->sizlBitmap.cy};
        return command({b->so, nullptr, 0, {0, 0}, &clip});
    }
    if (!dc.inPage) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A recorded command reports TRUE now; it runs only at EndPage, once for each band.
    if (Records(dc)) {
        dc.page.push_back(std::move(command));
        return TRUE;
    }
    // Without banding the command runs at once on the whole page at origin (0, 0).
    return command(PrinterTarget(dc, {0, 0}));
}

}  // namespace winplat::gdi

using namespace winplat::gdi;

WINPLAT_API int WINAPI StartDocW(HDC hdc, const DOCINFOW* lpdi) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return SP_ERROR;
    if (dc->inDoc) return Fail(ERROR_INVALID_PARAMETER);
    // The name is copied because DOC_INFO_1W takes writable strings; the datatype is always RAW.
    std::u16string name = lpdi && lpdi->lpszDocName ? lpdi->lpszDocName : u"";
    DOC_INFO_1W info{name.data(), lpdi ? const_cast<LPWSTR>(lpdi->lpszOutput) : nullptr,
                     const_cast<LPWSTR>(u"RAW")};
    DWORD job = StartDocPrinterW(dc->hPrinter, 1, reinterpret_cast<LPBYTE>(&info));
    if (job == 0) return SP_ERROR;
    auto start = dc->driver.Hook<PFN_DrvStartDoc>(INDEX_DrvStartDoc);
    // DrvStartDoc gets the job number; when it fails, the job is aborted and inDoc stays false.
    if (start && !start(dc->so, name.data(), job)) {
        DWORD error = GetLastError();
        AbortPrinter(dc->hPrinter);
        return Fail(error ? error : ERROR_INVALID_PARAMETER);
    }
    dc->inDoc = true;
    return static_cast<int>(job);
}

WINPLAT_API int WINAPI StartPage(HDC hdc) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->inDoc || dc->inPage) return Fail(ERROR_INVALID_PARAMETER);
    // StartPagePrinter's result is not checked; the page record starts empty.
    StartPagePrinter(dc->hPrinter);
    auto start = dc->driver.Hook<PFN_DrvStartPage>(INDEX_DrvStartPage);
    if (start && !start(dc->so)) return SP_ERROR;
    dc->inPage = true;
    dc->page.clear();
    return 1;
}

WINPLAT_API int WINAPI EndPage(HDC hdc) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->inPage) return Fail(ERROR_INVALID_PARAMETER);
    // The page ends here even if banding or sending fails. DrvSendPage runs only after good bands,
    // EndPagePrinter always.
    dc->inPage = false;
    bool ok = !dc->banding || DrawBands(*dc);
    dc->page.clear();
    auto send = dc->driver.Hook<PFN_DrvSendPage>(INDEX_DrvSendPage);
    if (ok && send) ok = send(dc->so);
    EndPagePrinter(dc->hPrinter);
    return ok ? 1 : SP_ERROR;
}

WINPLAT_API int WINAPI EndDoc(HDC hdc) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->inDoc) return Fail(ERROR_INVALID_PARAMETER);
    // A page left open is ended first; DrvEndDoc and EndDocPrinter run whatever happened before,
    // and the document is closed either way.
    bool ok = !dc->inPage || EndPage(hdc) > 0;
    auto end = dc->driver.Hook<PFN_DrvEndDoc>(INDEX_DrvEndDoc);
    if (end && !end(dc->so, 0)) ok = false;
    if (!EndDocPrinter(dc->hPrinter)) ok = false;
    dc->inDoc = false;
    return ok ? 1 : SP_ERROR;
}

WINPLAT_API int WINAPI AbortDoc(HDC hdc) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->inDoc) return Fail(ERROR_INVALID_PARAMETER);
    // The page's drawing is dropped without replay, the driver is told ED_ABORTDOC, and the result
    // is 1 whatever the driver answers.
    dc->inPage = false;
    dc->page.clear();
    if (auto end = dc->driver.Hook<PFN_DrvEndDoc>(INDEX_DrvEndDoc)) end(dc->so, ED_ABORTDOC);
    AbortPrinter(dc->hPrinter);
    dc->inDoc = false;
    return 1;
}

WINPLAT_API int WINAPI ExtEscape(HDC hdc, int iEscape, int cjInput, LPCSTR lpInData, int cjOutput,
                                 LPSTR lpOutData) {
    DeviceContext* dc = PrinterDC(hdc);
    if (!dc) return 0;
    auto escape = dc->driver.Hook<PFN_DrvEscape>(INDEX_DrvEscape);
    // Negative sizes, or a driver without DrvEscape, give 0.
    if (!escape || cjInput < 0 || cjOutput < 0) return 0;
    return static_cast<int>(escape(dc->so, static_cast<ULONG>(iEscape), static_cast<ULONG>(cjInput),
                                   const_cast<LPSTR>(lpInData), static_cast<ULONG>(cjOutput),
                                   lpOutData));
}
