// The print host's decoders of picture files. Each reads an open file from its start, refuses
// a damaged or unsupported file with std::runtime_error giving the reason, and frees what it
// took on every path.
#pragma once

#include <cstdio>

#include "RgbImage.h"

namespace printhost {

// The longest side of a picture that is loaded at all.
inline constexpr int kMaxPictureSide = 65535;

// Refuses a picture size outside 1..kMaxPictureSide on each side.
void CheckPictureSize(long long width, long long height);

RgbImage ReadPngFile(FILE* file, PictureBox box);
RgbImage ReadJpegFile(FILE* file, PictureBox box);
RgbImage ReadBmpFile(FILE* file, PictureBox box);

}  // namespace printhost
