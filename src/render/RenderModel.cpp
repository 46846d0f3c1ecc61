/*
 * Copies one paper row's size, in pixels or in micrometres, or the default resolution's diagonal
 * out of the shared model tables into the caller's structure.
 */
#include "RenderModel.h"

#include <Diagnostics.h>
#include <ModelTables.h>

namespace render {

void GetPaperPixels(int index, SIZEL* pixels) {
    // A null output is reported under its own code, and nothing is written.
    if (!pixels) return common::ReportNullArgument(39);
    const common::PaperRow& row = common::GetPaperRow(index);
    *pixels = {row.widthPixels, row.heightPixels};
}

void GetPaperMicrometres(int index, SIZEL* micrometres) {
    if (!micrometres) return common::ReportNullArgument(31);
    const common::PaperRow& row = common::GetPaperRow(index);
    *micrometres = {row.widthMicrometres, row.lengthMicrometres};
}

LONG GetResolutionDiagonal() {
    return common::ResolutionTable[common::DefaultResolutionIndex].diagonal;
}

}  // namespace render
