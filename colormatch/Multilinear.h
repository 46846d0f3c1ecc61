// Multilinear interpolation of a profile's tables, as a Little CMS interpolation plugin. Little
// CMS interpolates tables of three and more inputs tetrahedrally; the library converts through
// tables interpolated along every input at once, so that a colour between the nodes of a table
// is the weighted mean of all the nodes of its cell.
#pragma once

#include <lcms2_plugin.h>

#include <cstddef>
#include <cstdint>

namespace colormatch {

// The plugin, for the library's own Little CMS context: it interpolates the tables of three to
// seven inputs (16-bit ones exactly, rounded to the nearest value; floating-point ones in
// double precision) and leaves the others to Little CMS, whose interpolation of one and two
// inputs is linear already.
cmsPluginInterpolation* MultilinearPlugin();

// Whether the plugin interpolates the 16-bit table of `p`, of three inputs.
bool IsTrilinear16(const cmsInterpParams* p);

// The plugin's interpolation of such a table for `count` colours at once: colour i's inputs
// in[0..2][i], its output o into out[o x outputStride + i].
void Trilinear16Planes(const cmsInterpParams* p, const uint16_t* const (&in)[3], size_t count,
                       uint16_t* out, size_t outputStride);

}  // namespace colormatch
