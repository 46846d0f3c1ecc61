// The file choosers' control calls: the calls recorded and the scripted user's answers.
#include <winplat/control/file_choosers.h>

#include <utility>

#include "comdlg/chooser.h"

namespace winplat::control {

std::vector<FileChooserCall> TakeFileChooserCalls() {
    return comdlg::TakeCalls();
}

void ChooseFile(std::u16string path, DWORD filterIndex) {
    comdlg::AnswerChooser({comdlg::Answer::Kind::kPath, std::move(path), filterIndex, 0});
}

void CancelFileChooser() {
    comdlg::AnswerChooser({comdlg::Answer::Kind::kCancel, {}, 0, 0});
}

void FailFileChooser(DWORD code) {
    comdlg::AnswerChooser({comdlg::Answer::Kind::kFailure, {}, 0, code});
}

}  // namespace winplat::control
