/*
 * Loads string-table texts into CString; FormatText fills one string argument into the loaded
 * format.
 */
#include "WizardText.h"

namespace setup {

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

CString FormatText(UINT id, LPCWSTR value) {
    CString text;
    text.Format(LoadText(id), value ? value : u"");
    return text;
}

}  // namespace setup
