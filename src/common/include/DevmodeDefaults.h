// The settings record's defaults and the rebuilding of its public part.
#pragma once

#include <windows.h>

#include "JobDevmode.h"

namespace common {

// Zeroes all 6216 bytes and writes every default, then the public part. Leaves the signature at
// 0: a caller that keeps the record sets it to kDevmodeSignature. 1, or 0 for a null record.
int BuildDefaultDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName);

// Rebuilds the 220-byte public part from the private part and the model tables; dmDeviceName
// holds the printer name up to its first ',' (at most 31 characters), or nothing without a name.
void FillPublicDevmode(JobDevmode* record, HANDLE printer, LPCWSTR printerName);

}  // namespace common
