// The 260-byte 8-bit paths that the dialogs show and pass on: bounded copies and the file-name
// part, kept in one place so that every path from a caller's record is read within its field
// and terminated before any string operation.
#pragma once

#include <FilterInterface.h>

namespace filter {

using PathField = char[FILTER_PROFILE_PATH_SIZE];

// Copies at most 259 bytes of `from` (never reading further, so a caller's unterminated field is
// safe) and terminates `to`.
void CopyPath(PathField& to, const char* from);

// The text after the last backslash of a terminated path, the whole path when it holds none.
const char* FileNamePart(const char* path);

}  // namespace filter
