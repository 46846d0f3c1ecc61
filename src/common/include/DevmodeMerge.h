// Building a settings record: the printer's stored settings (its default DEVMODE and the
// printer-wide part kept as "Private DevMode") or the built-in defaults, merged with the
// caller's DEVMODE under range checks; and storing the printer-wide part.
#pragma once

#include <windows.h>

#include "JobDevmode.h"

namespace common {

inline constexpr char16_t kPrivateDevmodeValueName[] = u"Private DevMode";

// Flags of ProcessDevmode.
inline constexpr DWORD kMergeInput = 0x0008;       // merge the input DEVMODE, when given
inline constexpr DWORD kMergeInputToo = 0x2000;    // the same
inline constexpr DWORD kCopyDevmode = 0x0002;      // copy the travelling 6056 bytes out
inline constexpr DWORD kCopyWholeRecord = 0x1000;  // copy all 6216 bytes out

// The caller tag: 1 makes the merge take the copy count even without DM_COPIES.
inline constexpr int kTagRenderJob = 1;

// What each caller asks ProcessDevmode for.
struct DevmodeRequest {
    DWORD flags;
    int tag;
};
inline constexpr DevmodeRequest kRenderJobRequest = {kMergeInput | kCopyWholeRecord, kTagRenderJob};
inline constexpr DevmodeRequest kConvertRequest = {kMergeInput | kCopyDevmode, 15};
inline constexpr DevmodeRequest kDriverDefaultRequest = {kCopyDevmode, 16};
inline constexpr DevmodeRequest kDeviceCapabilitiesRequest = {kMergeInput | kCopyWholeRecord, 13};
inline constexpr DevmodeRequest kSplDeviceCapsRequest = {kMergeInput | kCopyWholeRecord, 25};
inline constexpr DevmodeRequest kDocumentPropertiesRequest = {kMergeInput | kCopyDevmode, 14};
inline constexpr DevmodeRequest kQueryJobAttributesRequest = {kMergeInputToo | kCopyWholeRecord,
                                                              20};
inline constexpr DevmodeRequest kDocumentSheetRequest = {kMergeInput | kCopyWholeRecord, 11};
inline constexpr DevmodeRequest kDocumentSheetDefaultsRequest = {kCopyWholeRecord, 11};
inline constexpr DevmodeRequest kDeviceSheetRequest = {kCopyWholeRecord, 12};

// The printer's stored settings when its default DEVMODE is this driver's and its
// "Private DevMode" is 160 bytes; otherwise the defaults with the signature set. A stored
// private field outside its range is reset to its default. 1, or 0 for a null record.
int ReadPrinterDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName, void* reserved);

// Takes the input's orientation, paper, custom size and copies where they are valid and, when
// `validationBits` is 0 (the input is this driver's), its private fields within their ranges;
// then rebuilds the public part. The input is read only within its own dmSize, and its private
// part only when it is this driver's.
void MergeDevmode(JobDevmode* record, const void* input, HANDLE printer, LPCWSTR printerName,
                  int callerTag, DWORD validationBits);

// CheckDevmodeBits of the input for this printer, without the device-name bit on systems that
// give every printer of a driver the same DEVMODE.
DWORD InputValidationBits(const void* input, LPCWSTR printerName);

// Flags 0: returns kJobDevmodeSize. Otherwise builds the printer's record, merges the input
// when asked, copies the asked parts to the output (6056 or 6216 bytes) and returns 1; 0 when
// the working block cannot be allocated (the output untouched).
DWORD ProcessDevmode(void* output, const void* input, HANDLE printer, LPCWSTR printerName,
                     void* reserved, DWORD flags, int callerTag);

// Stores the record's printer-wide part as "Private DevMode" (REG_BINARY, 160 bytes); needs a
// handle with full access. 1 on success.
int WriteDevmodePrinterData(const JobDevmode* record, HANDLE printer, LPCWSTR printerName,
                            void* reserved);

}  // namespace common
