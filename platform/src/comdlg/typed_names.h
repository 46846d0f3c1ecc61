// What a file chooser does with a name a person typed before it closes: completes it into a
// full name, and checks it against the files as the program's flags ask, telling the person
// in a message box when it fails, as the chooser does.
#pragma once

#include <winplat/control/file_choosers.h>

#include <string>

namespace winplat::comdlg {

// A bare name goes into the initial folder; a name without extension gets the first three
// characters of the default extension.
std::u16string CompleteName(const control::FileChooserCall& call, const std::u16string& typed);

// Whether the chooser may close with `path` (`typed` completed): its folder exists
// (OFN_PATHMUSTEXIST, and OFN_FILEMUSTEXIST for opening), the file exists (OFN_FILEMUSTEXIST
// for opening), and an existing file may be replaced (OFN_OVERWRITEPROMPT for saving, asked
// with Yes and No). A failed check shows its message box.
bool Acceptable(const control::FileChooserCall& call, const std::u16string& typed,
                const std::u16string& path);

}  // namespace winplat::comdlg
