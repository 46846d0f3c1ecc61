// File helpers of the printer store: whole-file reads, atomic replacement, "key=value" texts and
// the store-wide lock that read-modify-write steps take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace winplat::spooler {

// The host folder of C:\Windows\System32\spool\PRINTERS, made on first use.
std::string StoreRoot();

std::optional<std::string> ReadBytes(const std::string& path);
// Writes a temporary file beside `path` and renames it over `path`, so that readers see the old
// or the new content, never a part. False when the folder cannot be written.
bool WriteAtomically(const std::string& path, std::string_view bytes);
// Writes `bytes` over the start of `path` (made when missing), cut to their length: for a small
// file that only holders of StoreLock read or write. False, with errno set, when it fails.
bool OverwriteInPlace(const std::string& path, std::string_view bytes);

// Lines of "key=value", in order; keys may repeat.
using Fields = std::vector<std::pair<std::string, std::string>>;
Fields ParseFields(std::string_view text);
std::string FormatFields(const Fields& fields);
std::string FieldValue(const Fields& fields, std::string_view key);

// Held around every read-modify-write of the store, and by an installer across the check of what
// is installed and the change it decides: excludes the other threads of this process and,
// through a lock file, other processes. The thread that holds it may take it again.
class StoreLock {
  public:
    StoreLock();
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
};

}  // namespace winplat::spooler
