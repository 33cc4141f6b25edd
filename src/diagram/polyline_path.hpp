#pragma once
// The path data of a polyline in pixels: broken at points that cannot be
// drawn (NaN, or not positive on a log axis) and cut at the edges of a
// rectangle, so that far-away points neither distort nor bloat the path.

#include <optional>
#include <string>
#include <vector>

#include "diagram/axis_mapping.hpp"
#include "diagram/plot.hpp"

namespace norvante::diagram {

// "M x y L x y ... M x y L ...", empty when nothing of the polyline lies
// in `bounds` (pixels).
std::string polyline_path(const std::vector<Point>& points, const PixelMap& map, const PlotArea& bounds);

// The pixel point of `p` if it lies inside `bounds`; none where it does
// not or cannot be drawn.
std::optional<Point> point_inside(Point p, const PixelMap& map, const PlotArea& bounds);

}  // namespace norvante::diagram
