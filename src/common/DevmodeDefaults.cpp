/*
 * Builds this driver's default job record and keeps its public DEVMODEW in step with the private
 * settings. BuildDefaultDevmode zeroes the record, sets the private and printer-data defaults,
 * then calls FillPublicDevmode. FillPublicDevmode rewrites the whole public part from the private
 * part and the model tables. Because of that, the private values are the source and the public
 * members are derived from them. Either call logs a null record and leaves it untouched.
 */
#include "DevmodeDefaults.h"

#include <cstring>
#include <iterator>

#include "Diagnostics.h"
#include "ModelTables.h"
#include "PrinterName.h"

namespace common {

namespace {

// dmFields advertises exactly these members to callers. The static_assert pins their combined
// value, so adding or dropping a flag fails the build.
constexpr DWORD kPublicFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH |
                                DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR |
                                DM_YRESOLUTION;
static_assert(kPublicFields == 0x2F0F);
constexpr SHORT kDefaultSource = DMBIN_USER + 1;  // the driver's own card feed

}  // namespace

// Returns 0 after logging argument 0 when the record is null, and 1 otherwise.
int BuildDefaultDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName) {
    if (!record) {
        ReportNullArgument(0);
        return 0;
    }
    // Zeroing first means every private or printer-data field not set below starts at 0.
    std::memset(record, 0, sizeof *record);
    DevmodePrivate& p = record->dmPrivate;
    p.paperId = PaperTable[DefaultPaperIndex].id;
    p.orientation = DMORIENT_LANDSCAPE;
    p.copies = 1;
    p.option904 = 30;
    PaperExtent paper;
    // The paper size lookup uses p.paperId, so paperId must be set before this line. The width and
    // length found here become the record's custom extent.
    GetPaperSize(record, FindPaperIndex(record, p.paperId), &paper);
    p.paperWidth = paper.width;
    p.paperLength = paper.length;
    p.reserved268 = 3;
    p.resolutionIndex = DefaultResolutionIndex;
    p.colorAdjustment = DefaultColorAdjustment;
    p.zoom = 100;
    p.rotate180 = 0;
    p.paperCut = 1;
    p.density = 100;
    p.tone = 100;
    p.printTopOffset = 0;
    p.trailEdgeCorrection = 100;
    p.reserved6048 = -1;
    DevmodePrinterData& d = record->printerData;
    d.halftone = DefaultHalftoneInfo;
    d.nupHandlerIndex = 1;
    d.pageOrderHandlerIndex = 1;
    d.reserved6196 = 1;
    d.copiesHandlerIndex = 1;
    // The public part is built last, so it reflects the defaults just stored.
    FillPublicDevmode(record, printer, printerName);
    return 1;
}

// Logs argument 1 on a null record.
void FillPublicDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName) {
    if (!record) {
        ReportNullArgument(1);
        return;
    }
    DEVMODEW& dm = record->dmPublic;
    const DevmodePrivate& p = record->dmPrivate;
    // Clearing the public part first leaves every member not set below at 0, whatever the record
    // held before.
    std::memset(&dm, 0, sizeof dm);
    CutPrinterName(dm.dmDeviceName, printerName, static_cast<int>(std::size(dm.dmDeviceName)),
                   kWholeName);
    // The paper index comes from the current paperId. dmPaperLength and dmPaperWidth are taken
    // from that table row, not from the private paperWidth and paperLength.
    const int paper = FindPaperIndex(record, p.paperId);
    const PaperRow& row = GetPaperRow(paper);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmDriverVersion = GetDriverVersion();
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmDriverExtra = kDevmodeDriverExtra;
    dm.dmFields = kPublicFields;
    dm.dmOrientation = static_cast<SHORT>(p.orientation);
    dm.dmPaperSize = static_cast<SHORT>(p.paperId);
    dm.dmPaperLength = static_cast<SHORT>(row.length);
    dm.dmPaperWidth = static_cast<SHORT>(row.width);
    dm.dmCopies = static_cast<SHORT>(p.copies);
    dm.dmDefaultSource = kDefaultSource;
    // Print quality carries the X resolution and dmYResolution the Y resolution, both looked up
    // from the same resolution index.
    dm.dmPrintQuality = static_cast<SHORT>(GetResolutionX(record, p.resolutionIndex));
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    dm.dmYResolution = static_cast<SHORT>(GetResolutionY(record, p.resolutionIndex));
    dm.dmTTOption = DMTT_BITMAP;
    dm.dmCollate = DMCOLLATE_FALSE;
    GetPaperName(record, paper, dm.dmFormName, static_cast<int>(std::size(dm.dmFormName)));
    dm.dmMediaType = DMMEDIA_STANDARD;
}

}  // namespace common
