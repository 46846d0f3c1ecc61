// ICC profiles that tests and benchmarks write with Little CMS, each into a host file.
#pragma once

#include <string>

namespace colormatch::testing {

// The sRGB display profile (matrix and curves).
void WriteSrgb(const std::string& hostPath);
// A LUT-based RGB printer profile with a Lab PCS, as the printer's own profile is built.
void WritePrinterRgb(const std::string& hostPath);
// A LUT-based CMYK printer profile.
void WriteCmyk(const std::string& hostPath);
// A wide-gamut RGB display profile (Rec. 2020 primaries, gamma 2.2), whose colours leave sRGB.
void WriteWideGamut(const std::string& hostPath);
// A profile of the given class and colour space signatures with no tags at all.
void WriteTagless(const std::string& hostPath, unsigned deviceClass, unsigned colorSpace);
// An RGB printer profile whose device-to-PCS table has only the cube's eight corners, each
// holding `corners[c]` (c = r + 2g + 4b, values 0..65535 for the three PCS samples); its
// PCS-to-device table is the identity on two nodes, so the profile converted to itself gives
// the first table's interpolation.
void WriteCornerTable(const std::string& hostPath, const unsigned short (&corners)[8][3]);
// An RGB device link (linear curves).
void WriteDeviceLink(const std::string& hostPath);

}  // namespace colormatch::testing
