// DrvQueryJobAttributes: which component performs N-up, page order and copies for a job (the
// print processor, the printer or nobody), from the printer-wide handler choices, the job's
// settings and what the print processor can do.
#include <ModelTables.h>
#include <OsVersion.h>
#include <PrintProcCaps.h>
#include <SpoolerAccess.h>

#include <cstring>

#include "Exports.h"
#include "WorkRecord.h"

namespace ui {
namespace {

// Handler codes from GetFeatureHandlerValue. Any other code leaves that feature's fields as the
// caller passed them, since each Decide function has no further branch.
constexpr WORD kNotPerformed = 1;
constexpr WORD kByPrintProcessor = 2;
constexpr WORD kByPrinter = 3;
constexpr DWORD kNupOneUp = 2;  // DMNUP_ONEUP
constexpr int kPrinterNameSelector = 14;

// Gives the bytes of the caller's structure that are copied in and out. Any unknown level, 0 or 5
// alike, falls back to the ATTRIBUTE_INFO_1 size.
DWORD LevelSize(DWORD level) {
    switch (level) {
        case 2:
            return sizeof(ATTRIBUTE_INFO_2);
        case 3:
            return sizeof(ATTRIBUTE_INFO_3);
        case 4:
            return sizeof(ATTRIBUTE_INFO_4);
        default:
            return sizeof(ATTRIBUTE_INFO_1);
    }
}

// The public fields of the job's DEVMODE that the rules read and write. A field lies in the
// caller's DEVMODE only within its dmSize; the rest, and everything when the caller passes no
// DEVMODE, is read from the job's settings record and written nowhere.
class JobPublic {
  public:
    JobPublic(PDEVMODEW caller, const JobDevmode& record) : caller_(caller), record_(record) {}

    DWORD Nup() const { return Read<DWORD>(offsetof(DEVMODEW, dmNup)); }
    short PrintQuality() const { return Read<short>(offsetof(DEVMODEW, dmPrintQuality)); }
    short YResolution() const { return Read<short>(offsetof(DEVMODEW, dmYResolution)); }
    void SetCollate(short collate) {
        if (Holds(offsetof(DEVMODEW, dmCollate), sizeof collate)) caller_->dmCollate = collate;
    }

  private:
    // A field counts only when it ends within dmSize. If dmSize ends exactly at dmNup's offset,
    // offset + 4 exceeds it, so Nup() reads the record instead.
    bool Holds(size_t offset, size_t size) const {
        return caller_ && offset + size <= caller_->dmSize;
    }
    template <typename T>
    T Read(size_t offset) const {
        const void* from =
            Holds(offset, sizeof(T)) ? static_cast<const void*>(caller_) : &record_.dmPublic;
        T value;
        std::memcpy(&value, static_cast<const BYTE*>(from) + offset, sizeof value);
        return value;
    }

    PDEVMODEW caller_;
    const JobDevmode& record_;
};

// Scans the first nupCount values in order; a count of zero or less offers nothing.
bool Offers(const common::PrintProcCapsInfo& caps, LONG nup) {
    for (LONG i = 0; i < caps.nupCount; ++i)
        if (caps.nupValues[i] == nup) return true;
    return false;
}

// Example with the print processor doing N-up: nup 4, listed in caps, with a job dmNup that is not
// one-up, gives the job 4 pages per side and the driver 1. Nup 3 missing from caps gives the job
// 1. The border flag drops from 1 to 0 only when N-up is used and nupBorder is set.
void DecideNup(WORD handler, const JobDevmode& r, const JobPublic& job,
               const common::PrintProcCapsInfo& caps, ATTRIBUTE_INFO_4& a) {
    if (handler == kNotPerformed) {
        a.dwJobNumberOfPagesPerSide = 1;
        a.dwDrvNumberOfPagesPerSide = 1;
    } else if (handler == kByPrintProcessor) {
        const LONG n = r.dmPrivate.nup;
        if (n == 0 || job.Nup() == kNupOneUp || !Offers(caps, n)) {
            a.dwJobNumberOfPagesPerSide = 1;
        } else {
            a.dwJobNumberOfPagesPerSide = static_cast<DWORD>(n);
            if (r.dmPrivate.nupBorder != 0) a.dwNupBorderFlags = 0;
        }
        a.dwDrvNumberOfPagesPerSide = 1;
    }
}

// With booklet off, pageOrder 1 keeps only bit 0 of the processor's page-order flags, and any
// other value passes through unchanged. With booklet on, BOOKLET_PRINT needs a duplex setting
// other than 1 in the job and booklet support in the processor; otherwise the flags are 0.
void DecidePageOrder(WORD handler, const JobDevmode& r, const common::PrintProcCapsInfo& caps,
                     ATTRIBUTE_INFO_4& a) {
    if (handler == kNotPerformed) {
        a.dwJobPageOrderFlags = 0;
        a.dwDrvPageOrderFlags = 0;
    } else if (handler == kByPrintProcessor) {
        if (r.dmPrivate.booklet == 0) {
            const LONG order = r.dmPrivate.pageOrder;
            a.dwJobPageOrderFlags =
                static_cast<DWORD>(order == 1 ? caps.pageOrderFlags & 1 : order);
        } else {
            const bool duplex =
                (r.dmPublic.dmFields & DM_DUPLEX) && r.dmPublic.dmDuplex != 1 && caps.booklet;
            a.dwJobPageOrderFlags = duplex ? BOOKLET_PRINT : 0;
        }
        a.dwDrvPageOrderFlags = 0;
    }
}

// Print-processor copies for c = 5: caps.copies 3 gives 5 and 5; caps.copies 10 with collation
// gives 5 and 1. Without collation, a maximum of 3 gives 3 and 3, and a maximum of 8 gives 5 and
// 8. Zero and one copy both give 1 and 1.
void DecideCopies(WORD handler, const JobDevmode& r, JobPublic& job,
                  const common::PrintProcCapsInfo& caps, ATTRIBUTE_INFO_4& a) {
    const LONG c = r.dmPrivate.copies;
    const auto collate = static_cast<short>(r.dmPrivate.collate);
    auto set = [&](LONG jobCopies, LONG driverCopies) {
        a.dwJobNumberOfCopies = static_cast<DWORD>(jobCopies);
        a.dwDrvNumberOfCopies = static_cast<DWORD>(driverCopies);
    };
    if (handler == kNotPerformed) {
        set(1, 1);
        // Collation is cleared only in the caller's DEVMODE, and only when its dmSize covers
        // dmCollate.
        job.SetCollate(0);
    } else if (handler == kByPrintProcessor) {
        job.SetCollate(collate);
        if (c == 0 || c == 1) {
            set(1, 1);
        } else if (caps.copies <= c) {
            set(c, c);
        } else if (collate == 1) {
            set(c, 1);
        } else {
            const LONG most = common::GetMaxCopies(&r);
            set(c < most ? c : most, most);
        }
    } else if (handler == kByPrinter) {
        set(c, c);
        job.SetCollate(collate);
    }
}

// The attribute rules on the local copy `a`; false when nobody but the driver performs any of
// the three features, or when the print processor's capabilities cannot be read.
bool ApplyRules(const JobDevmode& r, JobPublic& job, HANDLE printer, LPCWSTR name,
                ATTRIBUTE_INFO_4& a) {
    const WORD nup =
        common::GetFeatureHandlerValue(common::kNupFeature, r.printerData.nupHandlerIndex);
    const WORD order = common::GetFeatureHandlerValue(common::kPageOrderFeature,
                                                      r.printerData.pageOrderHandlerIndex);
    const WORD copies =
        common::GetFeatureHandlerValue(common::kCopiesFeature, r.printerData.copiesHandlerIndex);
    // Returning here leaves `a` untouched, so the caller gets back its own values except those
    // that WriteBack overrides.
    if (nup != kByPrintProcessor && order != kByPrintProcessor && copies != kByPrintProcessor)
        return false;
    common::PrintProcCapsInfo caps;
    if (!common::ReadPrintProcCaps(printer, name, nullptr, common::kPrintProcCapsValueName, &caps))
        return false;
    a.dwNupBorderFlags = 1;
    DecideNup(nup, r, job, caps, a);
    DecidePageOrder(order, r, caps, a);
    DecideCopies(copies, r, job, caps, a);
    // Only on Windows Vista or later are these fixed level-4 values set; on earlier systems they
    // keep the caller's values.
    if (common::GetOsVersionCode() >= common::kOsWindowsVista) {
        a.dwNupDirection = 1;
        a.dwBookletFlags = 0;
        a.dwDuplexFlags = 2;
        a.dwScalingPercentX = 100;
        a.dwScalingPercentY = 100;
    }
    return true;
}

void WriteBack(const ATTRIBUTE_INFO_4& a, const JobPublic& job, DWORD level, LPBYTE out) {
    std::memcpy(out, &a, sizeof(ATTRIBUTE_INFO_1));
    // The level-1 fields are always written, so the buffer must hold at least ATTRIBUTE_INFO_1
    // whatever the level.
    if (level < 2 || level > 4) return;
    ATTRIBUTE_INFO_4 tail = a;
    // Colour optimisation is reported as 0 for levels 2 to 4, whether or not the rules ran.
    tail.dwColorOptimization = 0;
    if (level >= 3) {
        tail.dmPrintQuality = job.PrintQuality();
        tail.dmYResolution = job.YResolution();
    }
    const size_t from = sizeof(ATTRIBUTE_INFO_1);
    std::memcpy(out + from, reinterpret_cast<const BYTE*>(&tail) + from, LevelSize(level) - from);
}

}  // namespace
}  // namespace ui

BOOL WINAPI DrvQueryJobAttributes(HANDLE hPrinter, PDEVMODEW pDevMode, DWORD dwLevel,
                                  LPBYTE lpAttributeInfo) {
    using namespace ui;
    if (!lpAttributeInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WCHAR name[32];
    if (!common::GetPrinterField(hPrinter, nullptr, name, sizeof name, kPrinterNameSelector))
        return FALSE;
    WorkRecord work(pDevMode, hPrinter, name, common::kQueryJobAttributesRequest);
    if (!work.Built()) return FALSE;

    // Zeroed so that fields past the caller's level start at 0 rather than at whatever the stack
    // held.
    ATTRIBUTE_INFO_4 local{};
    std::memcpy(&local, lpAttributeInfo, LevelSize(dwLevel));
    JobPublic job(pDevMode, work.Record());
    const bool result = ApplyRules(work.Record(), job, hPrinter, name, local);
    // Runs even when the rules return false, so the caller's buffer is always rewritten.
    WriteBack(local, job, dwLevel, lpAttributeInfo);
    return result ? TRUE : FALSE;
}
