// An independent multilinear interpolation of Little CMS tables, for the reference transform:
// each table is blended one input at a time, 16-bit tables in exact integers and rounded once,
// floating-point ones in double precision.
#pragma once

#include <lcms2.h>

namespace colormatch::testing {

// A Little CMS context whose tables of three to seven inputs interpolate multilinearly; the
// caller deletes it with cmsDeleteContext.
cmsContext CreateMultilinearReferenceContext();

}  // namespace colormatch::testing
