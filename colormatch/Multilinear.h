// Multilinear interpolation of a profile's tables, as a Little CMS interpolation plugin. Little
// CMS interpolates tables of three and more inputs tetrahedrally; the library converts through
// tables interpolated along every input at once, so that a colour between the nodes of a table
// is the weighted mean of all the nodes of its cell.
#pragma once

#include <lcms2_plugin.h>

namespace colormatch {

// The plugin, for the library's own Little CMS context: it interpolates the tables of three to
// seven inputs (16-bit ones exactly, rounded to the nearest value; floating-point ones in
// double precision) and leaves the others to Little CMS, whose interpolation of one and two
// inputs is linear already.
cmsPluginInterpolation* MultilinearPlugin();

}  // namespace colormatch
