// The file choosers' core, the same for both text widths: the record of every call, the
// scripted user's answer, and the calling thread's extended error.
#pragma once

#include <winplat/control/file_choosers.h>

#include <string>
#include <vector>

namespace winplat::comdlg {

struct Answer {
    enum class Kind { kPath, kCancel, kFailure };
    Kind kind = Kind::kCancel;
    std::u16string path;    // kPath: the full name, completed and checked
    DWORD filterIndex = 0;  // kPath: the filter picked, 0 when the shown one was kept
    DWORD code = 0;         // kFailure
};

// Records the call and runs its modal loop: the script queued for a file chooser named by
// the title answers; a chooser with no script, or whose script gives no answer, is cancelled.
Answer RunChooser(control::FileChooserCall call);

// Gives the innermost chooser of the calling thread its answer; a chosen name is completed
// and checked first, and one that fails leaves the chooser open. With none running, or a
// filter that the chooser does not have, records a failure in strict mode.
void AnswerChooser(Answer answer);

std::vector<control::FileChooserCall> TakeCalls();

// The code CommDlgExtendedError reports on the calling thread.
void SetExtendedError(DWORD code);
DWORD ExtendedError();

}  // namespace winplat::comdlg
