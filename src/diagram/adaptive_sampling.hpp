#pragma once
// Curves sampled as finely as the drawing needs: a segment is halved
// while its midpoint lies off the chord by more than a fraction of a
// pixel, measured in the axis-scaled coordinates of the plot area.

#include <functional>
#include <optional>
#include <vector>

#include "diagram/plot.hpp"

namespace norvante::diagram {

// A data point as a pixel of a nominal plot area: log axes in log10, the
// axis range spread over `width` x `height` px (y downwards).  Axes are
// rounded outward to ticks when drawn, so the true scale is a little
// coarser than this one: the tolerance then holds with room to spare.
class PixelScale {
 public:
  PixelScale(const Axis& x, const Axis& y, double width = 800, double height = 600);
  // None for a NaN or for a non-positive value on a log axis.
  std::optional<Point> pixel(Point p) const;
  double width() const { return width_; }
  double height() const { return height_; }

 private:
  Axis x_, y_;
  double width_, height_;
};

// The value of a curve at its parameter t, or none where the library has
// no state (a rejection): the curve is broken there.
using CurveFunction = std::function<std::optional<Point>(double t)>;

struct SamplingLimits {
  double tolerance_px = 0.2;  // largest distance of a midpoint from its chord [px]
  int min_depth = 4;          // always at least 2^min_depth segments
  int max_depth = 18;         // no segment shorter than 2^-max_depth of the interval
  double jump_px = 1.0;       // a segment that long at max_depth is a jump: the curve is broken there
};

// The points of f from t0 to t1, in order, with a NaN point where the
// curve is broken (the end of a valid stretch found by bisection to
// max_depth).  No NaN at either end, no two NaNs in a row.
std::vector<Point> sample_curve(const CurveFunction& f, double t0, double t1, const PixelScale& scale,
                                const SamplingLimits& limits = {});

// A NaN point: the break between two polylines of one curve.
Point curve_break();
bool is_break(Point p);

// Appends `piece` to `points`, with a break between them unless the join
// is continuous (`joined`); drops a repeated joining point.
void append_piece(std::vector<Point>& points, const std::vector<Point>& piece, bool joined);

}  // namespace norvante::diagram
