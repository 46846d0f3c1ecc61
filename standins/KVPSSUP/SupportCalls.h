// The stand-in's bookkeeping around each call: deep copies of the arguments for the record,
// the scripted answer if any, and the last error that SupGetLastError reports.
#pragma once

#include <windows.h>

#include <SupportEntryPoints.h>
#include <SupportLibraryControl.h>

#include <optional>
#include <string>
#include <vector>

namespace kvpssup {

using Argument = std::optional<std::u16string>;
using Arguments = std::vector<Argument>;

Argument Text(const WCHAR* text);
// A text in a buffer of `bytes` bytes: at most its characters, up to its terminator.
Argument BoundedText(const WCHAR* text, DWORD bytes);
// A multi-string up to and with its ending NUL.
Argument List(const WCHAR* list);
Argument Number(int64_t value);
// An output buffer: whether the caller gave one.
Argument Buffer(const void* buffer);
// A record's slots, one argument each; a single none for an absent record.
void AddRecord(Arguments& arguments, const DriverRecord* record);
void AddRecord(Arguments& arguments, const FileSetRecord* record);
void AddRecord(Arguments& arguments, const ProcessorRecord* record);
void AddRecord(Arguments& arguments, const MetadataRecord* record);

// Records the call, waits while a test holds its ordinal, and returns its scripted answer; sets
// the last error to the answer's, or to 0 when the call is not scripted.
std::optional<Answer> Begin(int32_t ordinal, Arguments arguments);
int32_t LastError();
// The error of the entry point's own work, for the next SupGetLastError.
void SetOwnError(int32_t error);

// Writes the names as a multi-string to `buffer` when it holds `size` bytes and they fit;
// `needed` (when given) gets the bytes they take. Returns their number.
int32_t ReportNames(const std::vector<std::u16string>& names, WCHAR* buffer, DWORD size,
                    DWORD* needed);
// The names as a multi-string in a new local block, which SupFreeList releases.
WCHAR* NewList(const std::vector<std::u16string>& names);

}  // namespace kvpssup
