#include "RenderModel.h"

#include <Diagnostics.h>
#include <ModelTables.h>

namespace render {

void GetPaperPixels(int index, SIZEL* pixels) {
    if (!pixels) return ReportNullArgument(39);
    const PaperRow& row = GetPaperRow(index);
    *pixels = {row.widthPixels, row.heightPixels};
}

void GetPaperMicrometres(int index, SIZEL* micrometres) {
    if (!micrometres) return ReportNullArgument(31);
    const PaperRow& row = GetPaperRow(index);
    *micrometres = {row.widthMicrometres, row.lengthMicrometres};
}

LONG GetResolutionDiagonal() {
    return ResolutionTable[DefaultResolutionIndex].diagonal;
}

}  // namespace render
