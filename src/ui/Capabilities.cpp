// The device's capabilities for applications (DrvDeviceCapabilities) and for the spooler's own
// two questions (DrvSplDeviceCaps), answered from a settings record built for the call.
#include <ModelTables.h>
#include <winddiui.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "Exports.h"
#include "WorkRecord.h"

namespace ui {
namespace {

// The answer for an unknown capability index or for a record that could not be built; as a signed
// value it is -1.
constexpr DWORD kUnsupported = 0xFFFFFFFF;
constexpr int kNameEntry = 64;  // characters of one paper or media name

// Casts without a range check, so a count of -1 becomes 0xFFFFFFFF.
DWORD Answer(LONG value) {
    return static_cast<DWORD>(value);
}

// Fills a POINT with the minimum or maximum extent when out is given, and packs the same extent
// into the return value, with the length in the high word and the width in the low word. Example:
// width 540 and length 860 return (860 << 16) | 540 = 0x035C021C.
DWORD Extent(int (*get)(const JobDevmode*, common::PaperExtent*), const JobDevmode& r, PVOID out) {
    common::PaperExtent extent{};
    get(&r, &extent);
    if (out) {
        POINT point{extent.width, extent.length};
        std::memcpy(out, &point, sizeof point);
    }
    return (static_cast<DWORD>(extent.length) << 16) | (static_cast<DWORD>(extent.width) & 0xFFFF);
}

// Each paper's id is written as a WORD, two bytes apart. The count is returned whether or not out
// is given, so a caller can pass a null output first to size its buffer.
DWORD Papers(const JobDevmode& r, PVOID out) {
    const int count = common::GetPaperCount();
    for (int i = 0; out && i < count; ++i) {
        WORD id = static_cast<WORD>(common::GetPaperId(&r, i));
        std::memcpy(static_cast<BYTE*>(out) + i * sizeof id, &id, sizeof id);
    }
    return Answer(count);
}

// POINTs are written back to back, eight bytes each, in the same paper order as the ids from
// Papers.
DWORD PaperSizes(const JobDevmode& r, PVOID out) {
    const int count = common::GetPaperCount();
    for (int i = 0; out && i < count; ++i) {
        common::PaperExtent extent{};
        common::GetPaperSize(&r, i, &extent);
        POINT point{extent.width, extent.length};
        std::memcpy(static_cast<BYTE*>(out) + i * sizeof point, &point, sizeof point);
    }
    return Answer(count);
}

// Each entry is an x,y pair of LONGs, eight bytes per resolution.
DWORD Resolutions(const JobDevmode& r, PVOID out) {
    const int count = common::GetResolutionCount();
    for (int i = 0; out && i < count; ++i) {
        LONG pair[2] = {common::GetResolutionX(&r, i), common::GetResolutionY(&r, i)};
        std::memcpy(static_cast<BYTE*>(out) + i * sizeof pair, pair, sizeof pair);
    }
    return Answer(count);
}

DWORD PaperNames(const JobDevmode& r, PVOID out) {
    const int count = common::GetPaperCount();
    // Slot i starts at character i * 64, so the third name starts 128 characters in; GetPaperName
    // is given 64 as the slot size.
    for (int i = 0; out && i < count; ++i)
        common::GetPaperName(&r, i, static_cast<WCHAR*>(out) + i * kNameEntry, kNameEntry);
    return Answer(count);
}

DWORD MediaReadyNames(const JobDevmode& r, PVOID out) {
    const int count = common::GetMediaReadyCount();
    // Media names use 64-character slots as well, but no slot size is passed to the getter.
    for (int i = 0; out && i < count; ++i)
        common::GetMediaReadyName(&r, i, static_cast<WCHAR*>(out) + i * kNameEntry);
    return Answer(count);
}

// A list the model does not offer: its count is the not-supported answer, and no item is
// written while that count is -1.
DWORD NotOffered() {
    return Answer(common::CapabilityNotSupported());
}

// The list cases write to out only when it is non-null and return their count either way. The
// other answers come from the built record's public DEVMODE fields, from the model, or are fixed,
// such as 1 for TrueType, EMF and colour.
DWORD Capability(const JobDevmode& r, WORD index, PVOID out) {
    switch (index) {
        case DC_FIELDS:
            return r.dmPublic.dmFields;
        case DC_PAPERS:
            return Papers(r, out);
        case DC_PAPERSIZE:
            return PaperSizes(r, out);
        case DC_MINEXTENT:
            return Extent(common::GetMinExtent, r, out);
        case DC_MAXEXTENT:
            return Extent(common::GetMaxExtent, r, out);
        case DC_BINS:
        case DC_BINNAMES:
        case DC_FILEDEPENDENCIES:
        case DC_PERSONALITY:
        case DC_PRINTRATE:
        case DC_PRINTRATEUNIT:
        case DC_PRINTRATEPPM:
        case DC_NUP:
        case DC_MEDIATYPENAMES:
        case DC_MEDIATYPES:
            // These ten indexes return the model's not-supported value rather than kUnsupported,
            // so the caller sees whatever value the model gives.
            return NotOffered();
        case DC_DUPLEX:
        case DC_COLLATE:
        case DC_STAPLE:
            return Answer(common::CapabilityNone());
        case DC_SIZE:
            return r.dmPublic.dmSize;
        case DC_EXTRA:
            return r.dmPublic.dmDriverExtra;
        case DC_VERSION:
            return r.dmPublic.dmSpecVersion;
        case DC_DRIVER:
            return r.dmPublic.dmDriverVersion;
        case DC_ENUMRESOLUTIONS:
            return Resolutions(r, out);
        case DC_TRUETYPE:
        case DC_EMF_COMPLIANT:
        case DC_COLORDEVICE:
            return 1;
        case DC_PAPERNAMES:
            return PaperNames(r, out);
        case DC_ORIENTATION:
            return Answer(common::GetOrientationAngle(&r));
        case DC_COPIES:
            return Answer(common::GetMaxCopies(&r));
        case DC_MEDIAREADY:
            return MediaReadyNames(r, out);
        // Any index not listed above answers kUnsupported.
        default:
            return kUnsupported;
    }
}

// A list of whole 64-character names into a buffer of `characters`.
DWORD SpoolerList(int count, int (*list)(const JobDevmode*, int, WCHAR*), const JobDevmode& r,
                  PVOID out, DWORD characters) {
    // With no buffer, the model's count is returned unchecked, for sizing. A buffer shorter than
    // one name slot is refused. A larger size is capped at INT_MAX so the int cast cannot turn
    // negative, and the list writer's own result is returned.
    if (!out) return Answer(count);
    if (characters < static_cast<DWORD>(kNameEntry)) return kUnsupported;
    const DWORD bounded = std::min<DWORD>(characters, INT_MAX);
    return Answer(list(&r, static_cast<int>(bounded), static_cast<WCHAR*>(out)));
}

}  // namespace
}  // namespace ui

DWORD WINAPI DrvDeviceCapabilities(HANDLE hPrinter, PWSTR pDeviceName, WORD iDevCap, PVOID pvOutput,
                                   PDEVMODEW pDevMode) {
    // Every capability is answered from a record built for this request; when it cannot be built,
    // the answer is kUnsupported.
    ui::WorkRecord work(pDevMode, hPrinter, pDeviceName, common::kDeviceCapabilitiesRequest);
    if (!work.Built()) return ui::kUnsupported;
    return ui::Capability(work.Record(), iDevCap, pvOutput);
}

DWORD WINAPI DrvSplDeviceCaps(HANDLE hPrinter, PWSTR pDeviceName, WORD Capability, PVOID pOutput,
                              DWORD cchBufSize, PDEVMODEW pDevmode) {
    ui::WorkRecord work(pDevmode, hPrinter, pDeviceName, common::kSplDeviceCapsRequest);
    if (!work.Built()) return ui::kUnsupported;
    // The spooler gets answers only for paper names and ready media. Each case passes its own
    // count and list writer, together with the buffer's size in characters.
    switch (Capability) {
        case DC_PAPERNAMES:
            return ui::SpoolerList(common::GetPaperCount(), common::ListPaperNames, work.Record(),
                                   pOutput, cchBufSize);
        case DC_MEDIAREADY:
            return ui::SpoolerList(common::GetMediaReadyCount(), common::ListMediaReadyNames,
                                   work.Record(), pOutput, cchBufSize);
        default:
            return ui::kUnsupported;
    }
}
