// The wizard's texts from its string table: as they are, or with one text put in for "%s".
#pragma once

#include <afxstr.h>

namespace setup {

CString LoadText(UINT id);
// The string with `value` for its placeholder; an absent value counts as empty.
CString FormatText(UINT id, LPCWSTR value);

}  // namespace setup
