// The field and multi-string operations of the setup description's reader: comma-separated
// values, fields trimmed of blanks and quotes, and lists of texts each ended by a terminator,
// the whole ended by an empty text.
#pragma once

#include <windows.h>

namespace setup {

// The field buffer's size: a field keeps at most 255 characters.
inline constexpr int kFieldCharacters = 256;
// Trims blanks, and then one quote at each end, from a field.
inline constexpr int kTrimField = 1;

// With a separator: 0 for none or an empty text, else 1 plus the number of separators. With
// separator 0: the number of texts of the multi-string.
int FieldCount(const WCHAR* text, WCHAR separator);

// Copies field n (from 1; 0 gives the first) of the text, or of the multi-string when the
// separator is 0, into `field`; empty when there are fewer fields. Returns `field`.
const WCHAR* ExtractField(WCHAR (&field)[kFieldCharacters], const WCHAR* text, int n,
                          WCHAR separator, int flags);

// Copies the text (with a separator) or every text of the multi-string with its terminator
// (separator 0) to `destination`, when given; the characters copied, without the final
// terminator.
int CopyList(WCHAR* destination, const WCHAR* text, WCHAR separator);

}  // namespace setup
