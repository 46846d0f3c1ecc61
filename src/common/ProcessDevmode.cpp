/*
 * Answers a DEVMODE request. Flags 0 only report the whole record's size. Otherwise a work record
 * is built in global memory from the printer's stored settings, and the caller's input is merged
 * in when a merge flag is set. The travelling part, the whole record, or an echo of an input
 * shorter than a public DEVMODE is then copied out, and the work record is freed.
 */
#include <algorithm>
#include <cstring>

#include "DevmodeBytes.h"
#include "DevmodeMerge.h"

namespace common {

namespace {

// An input smaller than a public DEVMODE goes back as it came, in its own sizes, with at most
// a whole private part behind its public part.
void CopyShortInput(void* output, const void* input) {
    // Example: dmSize 156 with dmDriverExtra 5000 copies 156 + min(5000, kDevmodeDriverExtra)
    // bytes, and the header then records the clipped extra.
    WORD size = ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmSize));
    WORD extra = std::min(ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmDriverExtra)),
                          kDevmodeDriverExtra);
    WORD specVersion = ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmSpecVersion));
    std::memcpy(output, input, size_t{size} + extra);
    WriteDevmodeField(output, offsetof(DEVMODEW, dmSpecVersion), specVersion);
    WriteDevmodeField(output, offsetof(DEVMODEW, dmSize), size);
    WriteDevmodeField(output, offsetof(DEVMODEW, dmDriverExtra), extra);
}

}  // namespace

DWORD ProcessDevmode(void* output, const void* input, HANDLE printer, LPCWSTR printerName,
                     void* reserved, DWORD flags, int callerTag) {
    if (flags == 0) return kJobDevmodeSize;
    auto* work = static_cast<JobDevmode*>(GlobalAlloc(GMEM_FIXED, sizeof(JobDevmode)));
    if (!work) return 0;
    ReadPrinterDevmode(work, printer, printerName, nullptr);

    bool merge = (flags & (kMergeInput | kMergeInputToo)) && input;
    if (merge) {
        DWORD bits = InputValidationBits(input, printerName);
        // A zero from InputValidationBits also takes the input's private signature into the work
        // record before the merge.
        if (bits == 0)
            work->dmPrivate.signature =
                ReadDevmodeField<DWORD>(input, offsetof(JobDevmode, dmPrivate.signature));
        MergeDevmode(work, input, printer, printerName, callerTag, bits);
    }
    if ((flags & kCopyDevmode) && output) {
        if (merge && ReadDevmodeField<WORD>(input, offsetof(DEVMODEW, dmSize)) < sizeof(DEVMODEW))
            CopyShortInput(output, input);
        else
            std::memcpy(output, work, kTravellingDevmodeSize);
    }
    // This runs after the travelling copy, so with both copy flags set the caller gets the whole
    // record.
    if ((flags & kCopyWholeRecord) && output) std::memcpy(output, work, kJobDevmodeSize);
    GlobalFree(work);
    return 1;
}

}  // namespace common
