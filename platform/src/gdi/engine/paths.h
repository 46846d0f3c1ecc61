// Paths of the engine: figures of lines and Bezier curves in 28.4 fixed point, and their
// flattening into polygons in pixel units.
#pragma once

#include <winddi.h>

#include <vector>

namespace winplat::gdi {

struct PointD {
    double x;
    double y;
};

// A flattened figure: its vertices, and whether it returns to its start.
struct FlatFigure {
    std::vector<PointD> points;
    bool closed = false;
};

// The figures of an engine path, curves flattened in steps of about two pixels, or with a
// tolerance (in pixels) into no more steps than keep within it of the curve; false for a path
// the engine did not make.
bool FlattenPath(const PATHOBJ* ppo, std::vector<FlatFigure>* figures, double tolerance = 0);

}  // namespace winplat::gdi
