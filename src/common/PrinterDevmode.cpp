// The printer's stored settings: read back for every record, and the printer-wide part stored.
#include <cstring>

#include "DevmodeBytes.h"
#include "DevmodeDefaults.h"
#include "DevmodeMerge.h"
#include "DevmodeRanges.h"
#include "DevmodeValidation.h"
#include "ModelTables.h"
#include "OsVersion.h"
#include "SpoolerAccess.h"

namespace common {

namespace {

constexpr int kDefaultDevmodeSelector = 10;

bool StoredDevmodeAccepted(const JobDevmode* record, LPCWSTR printerName) {
    return GetOsVersionCode() < kOsWindowsVista ? ValidateDevmodeForPrinter(record, printerName)
                                                : ValidateDevmode(record);
}

// The stored DEVMODE comes from outside like any other: a field outside the range that a merge
// would accept gets its default back, so that both drivers only ever see valid settings. The
// rest of the record is taken whole (a paper id without a row in the paper table among it: the
// drivers fall back to the table's first row for its page). A private field that the public
// part mirrors is mirrored again when it is reset, so that the two parts agree.
void ResetOutOfRangeFields(JobDevmode* record, HANDLE printer, LPCWSTR printerName) {
    JobDevmode defaults;
    BuildDefaultDevmode(&defaults, printer, printerName);
    auto reset = [&](const RangedField& field) {
        if (Accepts(field, ReadDevmodeField<LONG>(record, field.offset))) return false;
        WriteDevmodeField(record, field.offset, ReadDevmodeField<LONG>(&defaults, field.offset));
        return true;
    };
    for (const RangedField& field : kMergedPrivateFields) reset(field);
    DevmodePrivate& p = record->dmPrivate;
    if (reset(kOrientationField))
        record->dmPublic.dmOrientation = static_cast<SHORT>(p.orientation);
    if (reset(kCopiesField)) record->dmPublic.dmCopies = static_cast<SHORT>(p.copies);
}

}  // namespace

int ReadPrinterDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName, void* reserved) {
    if (!record) return 0;
    std::memset(record, 0, kTravellingDevmodeSize);
    if (GetPrinterField(printer, printerName, record, kTravellingDevmodeSize,
                        kDefaultDevmodeSelector) &&
        StoredDevmodeAccepted(record, printerName)) {
        DWORD size = 0;
        if (GetPrinterDataValue(printer, printerName, kPrivateDevmodeValueName,
                                &record->printerData, kPrinterDataSize, &size) &&
            size == kPrinterDataSize) {
            ResetOutOfRangeFields(record, printer, printerName);
            return 1;
        }
    }
    BuildDefaultDevmode(record, printer, printerName);
    record->dmPrivate.signature = kDevmodeSignature;
    return 1;
}

int WriteDevmodePrinterData(const JobDevmode* record, HANDLE printer, LPCWSTR printerName,
                            void* reserved) {
    if (!record) return 0;
    return SetPrinterDataValue(printer, printerName, kPrivateDevmodeValueName, REG_BINARY,
                               &record->printerData, kPrinterDataSize);
}

}  // namespace common
