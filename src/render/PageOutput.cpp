/*
 * Takes a page from its blank page image to the printer. The page-start steps whiten the image,
 * fill `pageInfo.placement` and queue the header on the writer. CopyCurrentBand then moves each
 * band into the image through that placement. SendPage holds the driver lock, runs the colour
 * filter's open, settings, page calls, close and dispose, and writes the raster only when no error
 * was reported. The header is queued on the same writer before the raster, so it has to be queued
 * first.
 */
#include "PageOutput.h"

#include <Diagnostics.h>
#include <DriverProcess.h>

#include <algorithm>
#include <cstring>

#include "FilterBinding.h"
#include "PageHeader.h"
#include "RasterOutput.h"

namespace render {
namespace {

constexpr int16_t kBadArgument = FILTER_ERROR_ARGUMENT;

void Trace(const WCHAR* text) {
    common::DebugTrace(text);
    common::DebugTrace(u"\r\n");
}

size_t PageBytes(const PDEV& pdev) {
    // Widening before the multiplication keeps the product from wrapping; example: 2480 x 3508
    // pixels give 26099520 bytes, below a buffer of 31457280.
    const size_t bytes = 3 * size_t{pdev.pageInfo.paperPixelWidth} * pdev.pageInfo.paperPixelHeight;
    return std::min<size_t>(bytes, pdev.pageImageSize);
}

// The four page calls on an open handle. Returns the status (0: success); the error of
// plugin_filter_do goes to `doCode`, since the pass goes on after it.
int16_t FilterPage(PDEV& pdev, const FilterEntryPoints& filter, FilterHandle* handle,
                   int16_t* doCode) {
    // Checked before any filter call, so a missing buffer reports the argument error without
    // touching the handle.
    if (!handle || !pdev.pageImage || !pdev.lineBuffer) {
        common::ReportNullArgument(36);
        return kBadArgument;
    }
    const PageInfo& info = pdev.pageInfo;
    int16_t status = 0;
    // The filter's calls report success by returning 1 and leave their code in `status`.
    if (filter.initpage(handle, static_cast<int32_t>(info.paperPixelWidth),
                        static_cast<int32_t>(info.paperPixelHeight), 0, &status) != 1) {
        Trace(u"....Error Init Page");
        return status;
    }
    if (filter.startpage(handle, &status) != 1) {
        Trace(u"....Error Start Page");
        return status;
    }
    const FilterRegion& region = info.placement.filterRegion;
    int16_t doError = 0;
    // A failed filter pass is signalled by 0; endpage still runs so the page is closed, and the
    // error waits in `doCode`.
    if (filter.filterDo(handle, pdev.pageImage, region.width, region.height, region.x, region.y,
                        &doError) == 0) {
        Trace(u"....Error Do Filter");
        *doCode = doError;
    }
    // A successful endpage clears `status`, so the page's result is the result of endpage.
    if (filter.endpage(handle, &status) == 1)
        status = 0;
    else
        Trace(u"....Error End Page");
    return status;
}

// The filter pass and, when it succeeds, the raster. FALSE when the page failed.
bool FilterAndWrite(PDEV& pdev) {
    const FilterEntryPoints& filter = ActiveFilter();
    int16_t status = 0;
    // `open` is null until a module's entry points fill the zero-initialised table, so the check
    // covers a driver loaded without the filter.
    FilterHandle* handle = filter.open ? filter.open(&status) : nullptr;
    if (!handle) {
        Trace(u"....Error Open DLL");
        return false;
    }
    int16_t doCode = 0;
    bool settingsTaken = true;
    PageInfo& info = pdev.pageInfo;
    // Settings are passed only when the flag is exactly 1; `length` goes by pointer because
    // preference takes it in and out.
    if (info.filterSettingsValid == 1) {
        int32_t length = info.filterSettingsLength;
        if (filter.preference(handle, 1, 0, info.filterSettings, &length, &status) != 1) {
            Trace(u"....Error Set Parameter");
            settingsTaken = false;
        }
    }
    // When preference fails, `status` keeps its error and the page calls are skipped.
    if (settingsTaken) status = FilterPage(pdev, filter, handle, &doCode);
    // Close and dispose run on every path once open has returned a handle.
    filter.close(handle);
    filter.disposPtr(handle);

    // `status` takes precedence in the log: status 0 and doCode 5 logs 5 and fails the page.
    if (status != 0 || doCode != 0) {
        common::LogErrorCode(static_cast<WORD>(status != 0 ? status : doCode));
        return false;
    }
    // Without a turn buffer its size is passed as 0.
    WriteRaster({pdev.pageImage, info.paperPixelWidth, info.paperPixelHeight, info.paperId,
                 pdev.orientation, pdev.lineBuffer, pdev.lineBufferSize, pdev.turnBuffer,
                 pdev.turnBuffer ? kTurnBufferSize : 0},
                pdev.writer);
    return true;
}

}  // namespace

// 0xFF in every byte is white for three 8-bit colour channels.
void WhitenPageImage(PDEV& pdev) {
    // Only the page's part of the buffer is ever read, so only that part is whitened.
    if (pdev.pageImage) std::memset(pdev.pageImage, 0xFF, PageBytes(pdev));
}

// A fresh placement resets `sourceRow` and `destinationRow`, so it has to come before the page's
// first band is copied.
void PlacePage(PDEV& pdev) {
    PageInfo& info = pdev.pageInfo;
    info.placement = ComputeZoomPlacement(info.paperPixelWidth, info.paperPixelHeight,
                                          pdev.geometry.pageWidth, pdev.geometry.pageHeight,
                                          pdev.orientation, pdev.settings.dmPrivate.zoom);
}

void QueuePageHeader(PDEV& pdev) {
    const PageInfo& info = pdev.pageInfo;
    BYTE header[kPageHeaderSize];
    // `copyCount` is the record's own value, which the copy-count escape sets; the page settings
    // come from `pageInfo`.
    BuildPageHeader({pdev.copyCount, info.paperId, info.density, info.tone,
                     info.trailEdgeCorrection, info.rotate180, info.paperCut},
                    header);
    WriteBytes(pdev.writer, header, kPageHeaderSize);
}

void SendPage(PDEV& pdev) {
    if (!pdev.pageImage || !pdev.lineBuffer) return;
    // The lock serialises the filter pass and the raster write with every other holder of the
    // driver lock.
    CRITICAL_SECTION* lock = common::GetDriverLock();
    EnterCriticalSection(lock);
    const bool sent = FilterAndWrite(pdev);
    LeaveCriticalSection(lock);
    // The message waits for the user; no other page waits with it.
    if (!sent) common::ShowDriverError(u"Printer driver : File error", u"Printer Driver Error");
}

void CopyCurrentBand(PDEV& pdev) {
    const BandState& bands = pdev.bands;
    // An index outside the layout leaves the page untouched.
    if (bands.current < 0 || bands.current >= bands.layout.count) return;
    const BandRecord& band = bands.layout.bands[bands.current];
    if (!band.active || !pdev.bandSurface) return;
    // The pixel pointer is read again from the band surface for every band rather than kept from
    // an earlier one.
    pdev.bandView.pixels = static_cast<BYTE*>(pdev.bandSurface->pvScan0);
    const PageTarget target{
        pdev.pageImage,          pdev.pageInfo.paperPixelWidth, pdev.pageInfo.paperPixelHeight,
        pdev.columnBuffer,       pdev.columnBufferSize,         pdev.orientation,
        &pdev.pageInfo.placement};
    // The band's `rowBytes` serves as the stride, so padding at the end of a row is stepped over.
    CopyBandToPage(target, {pdev.bandView.pixels, static_cast<UINT>(band.width),
                            static_cast<UINT>(band.height), static_cast<UINT>(band.rowBytes)});
}

}  // namespace render
