// The 16-bit inputs of a table that follows Little CMS's XYZ-to-Lab stage, taken without its three
// calls of pow(t, 1.0 / 3) for most colours. The stage gives L / 100, (a + 128) / 255 and
// (b + 128) / 255 as floats, and the table takes each float v as the 16-bit value that Little CMS
// rounds v x 65535 to; that value changes only where v x 65535 + 0.5 crosses a step, just below
// each integer. A cube root within 10^-11 gives v x 65535 within 10^-5, far less than one rounding
// of the float (at most 2^-25 x 65535 below 1) that a near v may round to where the exact one does
// not; so wherever the value lies farther than 1/256 from every step, it is the one the exact stage
// gives, and nearer a step it is not known. The colours are taken many at once, with no branch
// for one colour that the others would wait on, so that the compiler converts them side by side
// in the processor's vector registers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace colormatch {

// The cube root of t (positive and normal), within 10^-11 of it.
double CubeRootNear(double t);

// The table inputs of `count` colours whose X, Y and Z lie in the planes xyz[0], xyz[1] and
// xyz[2] (each 0..2, as Little CMS's XYZ of 0..1 + 32767/32768 in 0..1): colour i's into
// codes[0..2][i], and certain[i] true when each of them is certain; false when one lies too near
// a step, or xyz is out of that range (its codes are then of no use).
void LabCodes(const float* const (&xyz)[3], size_t count, uint16_t* const (&codes)[3],
              bool* certain);

}  // namespace colormatch
