#include "ModelTables.h"

#include <winplat/strings.h>

#include <algorithm>

#include "Diagnostics.h"
#include "JobDevmode.h"

namespace common {

const PaperRow PaperTable[] = {
    {u"140x88mm", 276, 890, 1422, 1050, 1680, 89000, 142240},
    {},
};

const ResolutionRow ResolutionTable[kResolutionCount] = {
    {u"300 dpi", 300, 300, 424, 64035},
};

// Gammas 1.0, reference white 10000, no other adjustment.
const COLORADJUSTMENT DefaultColorAdjustment = {
    24, 0, 0, 10000, 10000, 10000, 0, 10000, 0, 0, 0, 0,
};

// The halftone part of every settings record's printer-wide part, stored with the record and
// exchanged in it. Its cyan Y is 65534, not 0: that is the value records carry. No driver
// halftones with it; the rendering driver reports its own table to GDI (DeviceRecord.cpp), where
// cyan's Y is 0. Both are meant, so both stay.
const DEVHTINFO DefaultHalftoneInfo = {
    2,
    7,
    0,
    {
        {6810, 3050, 0},
        {2260, 6550, 0},
        {1810, 500, 0},
        {2000, 2450, 65534},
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
        248,
    },
};

const FeatureHandlerRow FeatureHandlerTable[kFeatureHandlerCount] = {
    {1026, 0, 2, {1, 2, 0, 0, 0}},  // N-up
    {2009, 0, 2, {1, 2, 0, 0, 0}},  // page order
    {2015, 0, 2, {3, 2, 0, 0, 0}},  // copies
};

namespace {

constexpr int kNameEntry = 64;  // characters of one entry of a name list
constexpr PaperExtent kMinExtent = {537, 1561};
constexpr PaperExtent kMaxExtent = {1561, 2320};

const ResolutionRow& ResolutionAt(int index) {
    return index >= 0 && index < kResolutionCount ? ResolutionTable[index]
                                                  : ResolutionTable[DefaultResolutionIndex];
}

// Copies the row's name up to its terminator, zero-fills up to n-1 and terminates at n-1, so
// that a 64-character entry comes out zero-padded and a larger n never reads past the name.
void CopyPaperName(const PaperRow& row, WCHAR* buffer, int n) {
    if (n <= 0) return;
    int length = std::min<int>(static_cast<int>(winplat::BoundedLength(row.name, 64)), n - 1);
    std::copy(row.name, row.name + length, buffer);
    std::fill(buffer + length, buffer + n, u'\0');
}

}  // namespace

WORD GetFeatureHandlerValue(int feature, LONG index) {
    if (feature < 0 || feature >= kFeatureHandlerCount) return 0;
    const FeatureHandlerRow& row = FeatureHandlerTable[feature];
    // The index comes from stored printer data: one outside the row selects 0, as the empty
    // slots hold.
    if (index < 0 || index >= row.count) return 0;
    return row.values[index];
}

const PaperRow& GetPaperRow(int index) {
    return index >= 0 && index < GetPaperCount() ? PaperTable[index]
                                                 : PaperTable[DefaultPaperIndex];
}

int GetPaperCount() {
    int count = 0;
    while (PaperTable[count].name[0] != 0) ++count;
    return count;
}

void GetPaperName(const JobDevmode* record, int index, WCHAR* buffer, int n) {
    if (!record || !buffer) {
        ReportNullArgument(16);
        return;
    }
    CopyPaperName(GetPaperRow(index), buffer, n);
}

int ListPaperNames(const JobDevmode* record, int bufferCharacters, WCHAR* buffer) {
    if (!record || !buffer) {
        ReportNullArgument(17);
        return 0;
    }
    int count = std::min(GetPaperCount(), std::max(bufferCharacters, 0) / kNameEntry);
    for (int i = 0; i < count; ++i) GetPaperName(record, i, buffer + i * kNameEntry, kNameEntry);
    return count;
}

void GetPaperSize(const JobDevmode* record, int index, PaperExtent* out) {
    if (!record || !out) {
        ReportNullArgument(18);
        return;
    }
    const PaperRow& row = GetPaperRow(index);
    *out = {row.width, row.length};
}

LONG GetPaperId(const JobDevmode* record, int index) {
    if (!record) {
        ReportNullArgument(19);
        return PaperTable[DefaultPaperIndex].id;
    }
    return GetPaperRow(index).id;
}

int FindPaperIndex(const JobDevmode* record, LONG id) {
    for (int i = 0; PaperTable[i].name[0] != 0; ++i)
        if (PaperTable[i].id == id) return i;
    return -1;
}

int GetMinExtent(const JobDevmode* record, PaperExtent* out) {
    if (!out) {
        ReportNullArgument(32);
        return 0;
    }
    *out = kMinExtent;
    return 1;
}

int GetMaxExtent(const JobDevmode* record, PaperExtent* out) {
    if (!out) {
        ReportNullArgument(33);
        return 0;
    }
    *out = kMaxExtent;
    return 1;
}

int GetMediaReadyCount() {
    return GetPaperCount();
}

void GetMediaReadyName(const JobDevmode* record, int index, WCHAR* buffer) {
    if (!record || !buffer) {
        ReportNullArgument(21);
        return;
    }
    GetPaperName(record, index, buffer, kNameEntry);
}

int ListMediaReadyNames(const JobDevmode* record, int bufferCharacters, WCHAR* buffer) {
    if (!record || !buffer) {
        ReportNullArgument(22);
        return 0;
    }
    int count = std::min(GetMediaReadyCount(), std::max(bufferCharacters, 0) / kNameEntry);
    for (int i = 0; i < count; ++i) GetMediaReadyName(record, i, buffer + i * kNameEntry);
    return count;
}

int GetResolutionCount() {
    return kResolutionCount;
}

LONG GetResolutionX(const JobDevmode* record, int index) {
    return ResolutionAt(index).x;
}

LONG GetResolutionY(const JobDevmode* record, int index) {
    return ResolutionAt(index).y;
}

LONG GetMaxCopies(const JobDevmode* record) {
    return 30;
}

LONG GetOrientationAngle(const JobDevmode* record) {
    return 90;
}

LONG CapabilityNotSupported() {
    return -1;
}

LONG CapabilityNone() {
    return 0;
}

void* GetColorProfile() {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
}

WORD GetDriverVersion() {
    return kDriverVersion;
}

int GetDriverOption(SHORT kind) {
    return kind >= 2 && kind <= 4 ? 1 : -1;
}

}  // namespace common
