/*
 * Merges a caller's DEVMODE into this driver's job record. A public member is taken only when
 * dmFields flags it, it lies inside the input's own dmSize, and its value passes its range.
 * Private fields are taken only when the caller's validation bits are zero. Any rejected value
 * leaves the record's existing value in place. FillPublicDevmode then rebuilds the public part
 * from the private settings, so the two always agree after a merge. InputValidationBits produces
 * the bits a caller passes as validationBits.
 */
#include "DevmodeBytes.h"
#include "DevmodeDefaults.h"
#include "DevmodeMerge.h"
#include "DevmodeRanges.h"
#include "DevmodeValidation.h"
#include "Diagnostics.h"
#include "ModelTables.h"
#include "OsVersion.h"

namespace common {

namespace {

// A public member of the input as a signed 16-bit value; absent when it lies beyond the
// input's dmSize.
bool PublicShort(const void* input, size_t offset, SHORT* value) {
    // The bound is the input's dmSize, read byte-wise since the input may be unaligned.
    // dmPaperSize sits at byte 78, so a dmSize of 80 admits it (78 + 2 = 80) but not dmPaperLength
    // at 80.
    WORD size = ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmSize));
    if (offset + sizeof(SHORT) > size) return false;
    *value = ReadDevmodeField<SHORT>(input, offset);
    return true;
}

DWORD PublicFields(const void* input) {
    WORD size = ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmSize));
    // dmFields ends at byte 76. A shorter input reports no fields, so no public member is merged.
    if (offsetof(DEVMODEW, dmFields) + sizeof(DWORD) > size) return 0;
    return ReadDevmodeField<DWORD>(input, offsetof(DEVMODEW, dmFields));
}

// The paper id is kept only if the model's tables know it. The custom width and length are kept
// only when both lie within the model's minimum and maximum extents. Otherwise the new paper id
// stands with the record's previous extent.
void MergePaper(JobDevmode* record, const void* input) {
    SHORT paper, width, length;
    if (!PublicShort(input, offsetof(DEVMODEW, dmPaperSize), &paper) ||
        FindPaperIndex(record, paper) < 0)
        return;
    record->dmPrivate.paperId = paper;
    PaperExtent low, high;
    if (!PublicShort(input, offsetof(DEVMODEW, dmPaperWidth), &width) ||
        !PublicShort(input, offsetof(DEVMODEW, dmPaperLength), &length) ||
        !GetMinExtent(record, &low) || !GetMaxExtent(record, &high))
        return;
    if (width >= low.width && width <= high.width && length >= low.length &&
        length <= high.length) {
        record->dmPrivate.paperWidth = width;
        record->dmPrivate.paperLength = length;
    }
}

// Each ranged field is read as a LONG at its record offset in the input, and only an accepted
// value is written. The filter settings area is then copied whole, with no range check.
void MergePrivateFields(JobDevmode* record, const void* input) {
    for (const RangedField& field : kMergedPrivateFields) {
        LONG value = ReadDevmodeField<LONG>(input, field.offset);
        if (Accepts(field, value)) WriteDevmodeField(record, field.offset, value);
    }
    std::memcpy(
        record->dmPrivate.filterSettings.area,
        static_cast<const BYTE*>(input) + offsetof(JobDevmode, dmPrivate.filterSettings.area),
        kFilterSettingsAreaSize);
}

}  // namespace

void MergeDevmode(JobDevmode* record, const void* input, HANDLE printer, LPCWSTR printerName,
                  int callerTag, DWORD validationBits) {
    if (!record || !input) {
        ReportNullArgument(2);
        return;
    }
    DWORD fields = PublicFields(input);
    SHORT value;
    if ((fields & DM_ORIENTATION) &&
        PublicShort(input, offsetof(DEVMODEW, dmOrientation), &value) &&
        Accepts(kOrientationField, value))
        record->dmPrivate.orientation = value;
    if (fields & DM_PAPERSIZE) MergePaper(record, input);
    // Copies are read even without DM_COPIES when the caller tag is kTagRenderJob.
    if (((fields & DM_COPIES) || callerTag == kTagRenderJob) &&
        PublicShort(input, offsetof(DEVMODEW, dmCopies), &value) && Accepts(kCopiesField, value))
        record->dmPrivate.copies = value;
    // Private fields are merged only when the caller reports no failed check.
    if (validationBits == 0) MergePrivateFields(record, input);
    FillPublicDevmode(record, printer, printerName);
}

DWORD InputValidationBits(const void* input, LPCWSTR printerName) {
    DWORD bits = CheckDevmodeBits(input, printerName);
    // From Vista on, a device name mismatch is dropped from the result, so it alone does not block
    // the private merge.
    if (GetOsVersionCode() >= kOsWindowsVista) bits &= ~kWrongDeviceName;
    return bits;
}

}  // namespace common
