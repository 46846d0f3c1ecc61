// The print host's files checked before anything is installed or rendered: the input readable,
// every output (each numbered PNG and sheet page included) writable where it is, and no two of
// them the same file. Checking opens and creates nothing. Messages carry the system's reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "PrintOptions.h"

namespace printhost {

// Where each output of a run goes.
struct RunOutputs {
    std::optional<OutputTarget> stream;       // none when only turning a stream into PNGs
    std::vector<OutputTarget> pngs;           // one a card
    std::vector<OutputTarget> sheetPictures;  // the document sheet's pages, then its dialogs
};

// Throws std::runtime_error naming the file and the reason when the input cannot be read, an
// output cannot be written, or an output would overwrite the input or another output. `pngs`
// and `sheetPictures` are how many of each the run writes.
RunOutputs CheckPaths(const PrintOptions& options, size_t pngs, size_t sheetPictures);

}  // namespace printhost
