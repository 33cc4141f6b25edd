#include "diagram/adaptive_sampling.hpp"

#include <cmath>
#include <limits>

namespace norvante::diagram {

namespace {

// The axis coordinate: the value, or its log10 on a log axis; NaN where
// there is none.
double scaled(double v, AxisScale scale) {
  if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
  if (scale == AxisScale::LINEAR) return v;
  return v > 0 ? std::log10(v) : std::numeric_limits<double>::quiet_NaN();
}

// Distance of p from the segment a-b [px].
double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// All three points beyond the same edge of the plot area (with a margin):
// whatever the curve does there is clipped away.
bool outside_together(Point a, Point m, Point b, const PixelScale& scale) {
  const double margin = 2.0;
  const auto beyond = [&](auto test) { return test(a) && test(m) && test(b); };
  return beyond([&](Point p) { return p.x < -margin; }) || beyond([&](Point p) { return p.x > scale.width() + margin; }) ||
         beyond([&](Point p) { return p.y < -margin; }) || beyond([&](Point p) { return p.y > scale.height() + margin; });
}

struct Sample {
  double t;
  std::optional<Point> data;   // the curve's point [data units]
  std::optional<Point> pixel;  // the same [px]; none where the data point cannot be drawn
};

class Sampler {
 public:
  Sampler(const CurveFunction& f, const PixelScale& scale, const SamplingLimits& limits)
      : f_(f), scale_(scale), limits_(limits) {}

  Sample at(double t) const {
    Sample s{t, f_(t), std::nullopt};
    if (s.data) s.pixel = scale_.pixel(*s.data);
    if (!s.pixel) s.data.reset();
    return s;
  }

  // Adds the points after `a` up to and including `b`.
  void refine(const Sample& a, const Sample& b, int depth) {
    if (depth >= limits_.max_depth) {
      // A step that bisection did not shrink is a jump of the curve (a
      // state found on another branch): broken there, not bridged.
      if (a.pixel && b.pixel && length(*a.pixel, *b.pixel) > limits_.jump_px) {
        emit(Sample{b.t, std::nullopt, std::nullopt});
      }
      emit(b);
      return;
    }
    const Sample m = at(0.5 * (a.t + b.t));
    if (depth >= limits_.min_depth && settled(a, m, b)) {
      emit(b);
      return;
    }
    refine(a, m, depth + 1);
    refine(m, b, depth + 1);
  }

  void emit(const Sample& s) {
    if (s.data) {
      points_.push_back(*s.data);
    } else if (!points_.empty() && !is_break(points_.back())) {
      points_.push_back(curve_break());
    }
  }

  std::vector<Point> take() {
    while (!points_.empty() && is_break(points_.back())) points_.pop_back();
    return std::move(points_);
  }

 private:
  // Whether the chord a-b stands for the curve between them.  Where the
  // curve has no state at all three, there is nothing to find; where it
  // has at some only, the edge of its states is bisected further.
  bool settled(const Sample& a, const Sample& m, const Sample& b) const {
    if (!a.pixel && !m.pixel && !b.pixel) return true;
    if (!a.pixel || !m.pixel || !b.pixel) return false;
    if (outside_together(*a.pixel, *m.pixel, *b.pixel, scale_)) return true;
    if (distance_to_segment(*m.pixel, *a.pixel, *b.pixel) > limits_.tolerance_px) return false;
    // A midpoint near one end of a longer chord: the curve may jump
    // between the other end and it, along the chord, which the distance
    // does not see.  A smooth curve evens out when halved further.
    const double ab = length(*a.pixel, *b.pixel);
    const double shorter = std::fmin(length(*a.pixel, *m.pixel), length(*m.pixel, *b.pixel));
    return ab <= limits_.jump_px || shorter >= 0.1 * ab;
  }

  const CurveFunction& f_;
  const PixelScale& scale_;
  const SamplingLimits& limits_;
  std::vector<Point> points_;
};

}  // namespace

PixelScale::PixelScale(const Axis& x, const Axis& y, double width, double height)
    : x_(x), y_(y), width_(width), height_(height) {}

std::optional<Point> PixelScale::pixel(Point p) const {
  const double u = scaled(p.x, x_.scale), v = scaled(p.y, y_.scale);
  const double u0 = scaled(x_.min, x_.scale), u1 = scaled(x_.max, x_.scale);
  const double v0 = scaled(y_.min, y_.scale), v1 = scaled(y_.max, y_.scale);
  if (!std::isfinite(u) || !std::isfinite(v)) return std::nullopt;
  return Point{width_ * (u - u0) / (u1 - u0), height_ * (v1 - v) / (v1 - v0)};
}

std::vector<Point> sample_curve(const CurveFunction& f, double t0, double t1, const PixelScale& scale,
                                const SamplingLimits& limits) {
  Sampler sampler(f, scale, limits);
  const Sample first = sampler.at(t0);
  sampler.emit(first);
  sampler.refine(first, sampler.at(t1), 0);
  std::vector<Point> points = sampler.take();
  if (!points.empty() && is_break(points.front())) points.erase(points.begin());
  return points;
}

Point curve_break() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return Point{nan, nan};
}

bool is_break(Point p) { return std::isnan(p.x) || std::isnan(p.y); }

void append_piece(std::vector<Point>& points, const std::vector<Point>& piece, bool joined) {
  if (piece.empty()) return;
  std::size_t from = 0;
  if (!points.empty()) {
    if (!joined) {
      if (!is_break(points.back())) points.push_back(curve_break());
    } else if (points.back().x == piece.front().x && points.back().y == piece.front().y) {
      from = 1;
    }
  }
  points.insert(points.end(), piece.begin() + static_cast<std::ptrdiff_t>(from), piece.end());
}

}  // namespace norvante::diagram
