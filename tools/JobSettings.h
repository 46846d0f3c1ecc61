// The job's DEVMODE, got from the printer's user-interface driver the way an application gets
// it: the driver's default, the public fields the job changes merged in, and the card's own
// settings set by a person in the driver's document property sheet.
#pragma once

#include <JobDevmode.h>

#include <vector>

#include "OutputFile.h"
#include "PrintOptions.h"

namespace printhost {

// Throws std::runtime_error when the driver does not hand out its DEVMODE, the sheet cannot be
// completed or a colour profile cannot be used. The sheet's pages, then the dialogs it opens,
// are written as PNGs to `sheetPictures`, one a window, when there are any.
JobDevmode BuildJobDevmode(const PrintOptions& options,
                           const std::vector<OutputTarget>& sheetPictures);

}  // namespace printhost
