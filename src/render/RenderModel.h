// The rendering driver's own accessors of the model tables: the paper's size in pixels and in
// micrometres, and the diagonal resolution. An index outside the paper table selects row 0.
#pragma once

#include <windows.h>

namespace render {

void GetPaperPixels(int index, SIZEL* pixels);
void GetPaperMicrometres(int index, SIZEL* micrometres);
LONG GetResolutionDiagonal();

}  // namespace render
