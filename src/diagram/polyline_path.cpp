/*
 * Each pair of neighbouring points is mapped to pixels, dropped when an end is not finite, clipped
 * to the rectangle and appended to an SVG path string. A new M is written only where two pieces do
 * not join, so an unbroken stretch stays one subpath. Single points are mapped the same way, then
 * kept or dropped by a bounds test that counts the edges as inside.
 */
#include "diagram/polyline_path.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include "diagram/svg_text.hpp"

namespace norvante::diagram {

namespace {

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool inside(Point p, const PlotArea& r) {
  return p.x >= r.left && p.x <= r.left + r.width && p.y >= r.top && p.y <= r.top + r.height;
}

// The part of the segment a-b inside the rectangle (Liang-Barsky), none
// when the segment misses it.
std::optional<std::pair<Point, Point>> clipped(Point a, Point b, const PlotArea& r) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.left, r.left + r.width - a.x, a.y - r.top, r.top + r.height - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the segment is wholly on the outer side, or the edge sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    // A negative p enters across this edge and raises t0, a positive one leaves and lowers t1.
    // From x = -10 to 10 with left = 0, p = -20 and q = -10 give t0 = 0.5, which is x = 0.
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return std::nullopt;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return std::nullopt;
      if (t < t1) t1 = t;
    }
  }
  return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

void append_point(std::string& path, char command, Point p) {
  if (!path.empty()) path += ' ';
  path += command;
  path += px(p.x);
  path += ' ';
  path += px(p.y);
}

}  // namespace

std::string polyline_path(const std::vector<Point>& points, const PixelMap& map, const PlotArea& bounds) {
  std::string path;
  // Where the pen is after the last segment drawn; not down after a break.
  bool pen_down = false;
  Point pen;
  // Fewer than two points form no segment and give an empty path.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point a = map.to_px(points[i - 1]), b = map.to_px(points[i]);
    if (!finite(a) || !finite(b)) {
      pen_down = false;
      continue;
    }
    const auto part = clipped(a, b, bounds);
    if (!part) {
      pen_down = false;
      continue;
    }
    const bool continues = pen_down && pen.x == part->first.x && pen.y == part->first.y;
    if (!continues) append_point(path, 'M', part->first);
    append_point(path, 'L', part->second);
    pen = part->second;
    pen_down = true;
  }
  return path;
}

std::optional<Point> point_inside(Point p, const PixelMap& map, const PlotArea& bounds) {
  const Point q = map.to_px(p);
  if (finite(q) && inside(q, bounds)) return q;
  return std::nullopt;
}

}  // namespace norvante::diagram
