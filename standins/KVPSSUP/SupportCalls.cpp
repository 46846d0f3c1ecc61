// Recording the stand-in's calls and answering them as the test scripted.
#include "SupportCalls.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kvpssup {
namespace {

// Shared by every entry point: Begin sets it from the script, SetOwnError from the work, and
// SupGetLastError reads it.
int32_t lastError = 0;

// Stops at the terminator or after `limit` characters: "abcd" with limit 3 gives 3.
size_t Length(const WCHAR* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

// Each name ends in a NUL, and one more NUL closes the list. {a, bc} gives a\0bc\0\0, six
// characters; no names give a single NUL.
std::u16string MultiString(const std::vector<std::u16string>& names) {
    std::u16string list;
    for (const auto& name : names) {
        list += name;
        list += u'\0';
    }
    list += u'\0';
    return list;
}

}  // namespace

// None for null keeps a missing text apart from an empty one in the record.
Argument Text(const WCHAR* text) {
    if (!text) return std::nullopt;
    return std::u16string(text, Length(text, SIZE_MAX));
}

// An odd byte count rounds down: 7 bytes allow 3 characters.
Argument BoundedText(const WCHAR* text, DWORD bytes) {
    if (!text) return std::nullopt;
    return std::u16string(text, Length(text, bytes / sizeof(WCHAR)));
}

// Steps over each string and its NUL until it reaches an empty one. For a\0b\0\0 it stops at index
// 4 and keeps 5 characters, the closing NUL included.
Argument List(const WCHAR* list) {
    if (!list) return std::nullopt;
    const WCHAR* end = list;
    while (*end != 0) end += Length(end, SIZE_MAX) + 1;
    return std::u16string(list, static_cast<size_t>(end - list) + 1);
}

Argument Number(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

Argument Buffer(const void* buffer) {
    if (!buffer) return std::nullopt;
    return u"buffer";
}

// A null record adds one none and a record adds its 22 slots, so the argument count tells which.
// The FILETIME becomes one number with the high part shifted by 32: high 1 and low 2 give
// 4294967298.
void AddRecord(Arguments& arguments, const DriverRecord* r) {
    if (!r) return arguments.push_back(std::nullopt);
    arguments.insert(arguments.end(),
                     {Text(r->sourceFolder),
                      Text(r->driverFile),
                      Text(r->graphicsFile),
                      Text(r->userInterfaceFile),
                      Text(r->userModeFile),
                      Text(r->dataFile),
                      Text(r->helpFile),
                      Text(r->infFile),
                      Text(r->dependFolder),
                      List(r->dependFiles),
                      Text(r->langMonName),
                      Text(r->langMonFile),
                      Text(r->langMonDependFolder),
                      List(r->langMonDependFiles),
                      Number(r->checkInf),
                      Number(r->expandedFile),
                      Text(r->manufacturer),
                      Text(r->oemUrl),
                      Text(r->hardwareId),
                      Text(r->provider),
                      Number((static_cast<int64_t>(r->driverDate.dwHighDateTime) << 32) |
                             r->driverDate.dwLowDateTime),
                      Number(static_cast<int64_t>(r->driverVersion))});
}

void AddRecord(Arguments& arguments, const FileSetRecord* r) {
    if (!r) return arguments.push_back(std::nullopt);
    arguments.insert(arguments.end(),
                     {Text(r->sourceFolder), Text(r->file), Text(r->infFile), Text(r->dependFolder),
                      List(r->dependFiles), Number(r->checkInf), Number(r->expandedFile)});
}

void AddRecord(Arguments& arguments, const ProcessorRecord* r) {
    if (!r) return arguments.push_back(std::nullopt);
    arguments.insert(arguments.end(),
                     {Text(r->sourceFolder), Text(r->processorFile), Text(r->dependFolder),
                      List(r->dependFiles), Number(r->expandedFile)});
}

void AddRecord(Arguments& arguments, const MetadataRecord* r) {
    if (!r) return arguments.push_back(std::nullopt);
    arguments.insert(arguments.end(),
                     {Text(r->metadataFolder), Text(r->metadataFile), Text(r->localeCode),
                      Text(r->sourceFolder), List(r->dependFiles)});
}

// The call is recorded before the wait, so a test holding the ordinal sees it arrive. The wait
// ends when the hold moves on or after 12000 steps of 10 ms, 120 seconds. The answer is then moved
// out of the local `answers`.
std::optional<Answer> Begin(int32_t ordinal, Arguments arguments) {
    AppendCall(Call{ordinal, std::move(arguments)});
    for (int i = 0; i < 12000 && HeldOrdinal() == ordinal; ++i) Sleep(10);
    auto answers = Answers();
    auto found = answers.find(ordinal);
    if (found == answers.end()) {
        lastError = 0;
        return std::nullopt;
    }
    lastError = found->second.lastError;
    return std::move(found->second);
}

int32_t LastError() {
    return lastError;
}

void SetOwnError(int32_t error) {
    lastError = error;
}

// `needed` is always filled and the count always returned, while a short buffer stays untouched.
// {a, bc} needs 12 bytes, so size 10 writes nothing and returns 2.
int32_t ReportNames(const std::vector<std::u16string>& names, WCHAR* buffer, DWORD size,
                    DWORD* needed) {
    const std::u16string list = MultiString(names);
    const size_t bytes = list.size() * sizeof(WCHAR);
    if (needed) *needed = static_cast<DWORD>(bytes);
    if (buffer && size >= bytes) std::memcpy(buffer, list.data(), bytes);
    return static_cast<int32_t>(names.size());
}

// LPTR zeroes the block; a failed allocation returns null with nothing copied.
WCHAR* NewList(const std::vector<std::u16string>& names) {
    const std::u16string list = MultiString(names);
    auto* block = static_cast<WCHAR*>(LocalAlloc(LPTR, list.size() * sizeof(WCHAR)));
    if (block) std::memcpy(block, list.data(), list.size() * sizeof(WCHAR));
    return block;
}

}  // namespace kvpssup
