#include "RenderModel.h"

#include <Diagnostics.h>
#include <ModelTables.h>

namespace {

const PaperRow& Row(int index) {
    return index >= 0 && index < GetPaperCount() ? PaperTable[index]
                                                 : PaperTable[DefaultPaperIndex];
}

void ReportNull(int number) {
    ReportError(u"/*---\tPrinter Driver NULL ERROR %02d\t---*/", number);
}

}  // namespace

void GetPaperPixels(int index, SIZEL* pixels) {
    if (!pixels) return ReportNull(39);
    *pixels = {Row(index).widthPixels, Row(index).heightPixels};
}

void GetPaperMicrometres(int index, SIZEL* micrometres) {
    if (!micrometres) return ReportNull(31);
    *micrometres = {Row(index).widthMicrometres, Row(index).lengthMicrometres};
}

LONG GetResolutionDiagonal() {
    return ResolutionTable[DefaultResolutionIndex].diagonal;
}
