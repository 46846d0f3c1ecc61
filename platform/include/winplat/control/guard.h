// Keeps the control interface to its audience: the programs that set the platform up and look
// inside it (tests, the print host, benchmarks, fuzz targets) link winplat_control, and winplat
// implements it; both define WINPLAT_CONTROL. A module, which links winplat alone, fails to
// build when it includes a control header.
#pragma once

#ifndef WINPLAT_CONTROL
#error "The platform's control interface is for tests and tools: link winplat_control"
#endif
