// Curves sampled for drawing: the polyline stays within the tolerance of
// the true curve everywhere (checked on a dense sampling of the curve's
// own formula), a gap in the curve breaks the polyline at its edges, a
// jump is broken rather than bridged, and the round isoline values are
// the 1-2-5 steps a reader expects.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "console/message_number.hpp"
#include "diagram/adaptive_sampling.hpp"
#include "diagram/isoline_values.hpp"

namespace {

using namespace norvante::diagram;

// The largest distance [px] from the true curve (10^5 points of it) to
// the sampled polyline, and the number of polylines.
struct Fit {
  double worst_px = 0;
  int polylines = 0;
};

double segment_distance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

Fit fit_of(const std::vector<Point>& points, const CurveFunction& f, double t0, double t1, const PixelScale& scale) {
  std::vector<std::vector<Point>> lines(1);
  for (const Point& p : points) {
    if (is_break(p)) {
      lines.emplace_back();
    } else {
      lines.back().push_back(*scale.pixel(p));
    }
  }
  Fit fit;
  fit.polylines = static_cast<int>(lines.size());
  const int n = 100000;
  for (int i = 0; i <= n; ++i) {
    const std::optional<Point> q = f(t0 + (t1 - t0) * i / n);
    if (!q) continue;
    const Point px = *scale.pixel(*q);
    double best = 1e300;
    for (const auto& line : lines) {
      for (std::size_t k = 0; k + 1 < line.size(); ++k) best = std::fmin(best, segment_distance(px, line[k], line[k + 1]));
      if (line.size() == 1) best = std::fmin(best, std::hypot(px.x - line[0].x, px.y - line[0].y));
    }
    fit.worst_px = std::fmax(fit.worst_px, best);
  }
  return fit;
}

const Axis LINEAR_X{"x", AxisScale::LINEAR, 0, 1}, LINEAR_Y{"y", AxisScale::LINEAR, 0, 1};
const Axis LOG_Y{"y", AxisScale::LOG, 1e-3, 1e3};

TEST(AdaptiveSampling, FollowsCurvesWithinTheTolerance) {
  const SamplingLimits limits;  // 0.2 px
  const struct {
    const char* what;
    CurveFunction f;
    Axis y;
  } curves[] = {
      // A dome whose top is a square-root cusp in T: the shape near a
      // critical point.
      {"square root", [](double t) -> std::optional<Point> { return Point{t, std::sqrt(t)}; }, LINEAR_Y},
      {"sharp peak", [](double t) -> std::optional<Point> { return Point{t, std::exp(-200 * (t - 0.5) * (t - 0.5))}; },
       LINEAR_Y},
      {"quarter circle", [](double t) -> std::optional<Point> { return Point{std::cos(t), std::sin(t)}; }, LINEAR_Y},
      {"exponential on a log axis", [](double t) -> std::optional<Point> { return Point{t, std::pow(10.0, 6 * t - 3)}; },
       LOG_Y},
  };
  for (const auto& c : curves) {
    const PixelScale scale(LINEAR_X, c.y);
    const double t1 = std::string(c.what) == "quarter circle" ? M_PI / 2 : 1.0;
    const std::vector<Point> points = sample_curve(c.f, 0, t1, scale, limits);
    const Fit fit = fit_of(points, c.f, 0, t1, scale);
    EXPECT_EQ(fit.polylines, 1) << c.what;
    EXPECT_LE(fit.worst_px, limits.tolerance_px + 0.05) << c.what;
    // Finer than needed nowhere near a fixed grid of 2^max_depth points.
    EXPECT_LT(points.size(), 2000u) << c.what;
  }
}

TEST(AdaptiveSampling, AStraightLineTakesOnlyTheFirstSubdivisions) {
  const PixelScale scale(LINEAR_X, LINEAR_Y);
  const SamplingLimits limits;
  const std::vector<Point> points =
      sample_curve([](double t) -> std::optional<Point> { return Point{t, 0.3 + 0.4 * t}; }, 0, 1, scale, limits);
  EXPECT_EQ(points.size(), (1u << limits.min_depth) + 1);
}

TEST(AdaptiveSampling, AGapBreaksTheLineAtItsEdges) {
  const PixelScale scale(LINEAR_X, LINEAR_Y);
  const SamplingLimits limits;
  // No value between 0.4 and 0.6 (a refused state).
  const CurveFunction f = [](double t) -> std::optional<Point> {
    if (t > 0.4 && t < 0.6) return std::nullopt;
    return Point{t, t * t};
  };
  const std::vector<Point> points = sample_curve(f, 0, 1, scale, limits);
  std::size_t breaks = 0, at = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (is_break(points[i])) {
      ++breaks;
      at = i;
    }
  }
  ASSERT_EQ(breaks, 1u);
  ASSERT_GT(at, 0u);
  ASSERT_LT(at + 1, points.size());
  const double resolution = std::ldexp(1.0, -limits.max_depth);
  EXPECT_NEAR(points[at - 1].x, 0.4, 2 * resolution);
  EXPECT_NEAR(points[at + 1].x, 0.6, 2 * resolution);
  EXPECT_FALSE(is_break(points.front()));
  EXPECT_FALSE(is_break(points.back()));
}

TEST(AdaptiveSampling, AJumpIsBrokenNotBridged) {
  const PixelScale scale(LINEAR_X, LINEAR_Y);
  // A step at t = 0.3 along the line's own direction (a state found on
  // another branch): the midpoint test alone would not see it.
  const CurveFunction f = [](double t) -> std::optional<Point> {
    const double s = t < 0.3 ? t : t + 0.4;
    return Point{s / 1.4, 0.5};
  };
  const std::vector<Point> points = sample_curve(f, 0, 1, scale);
  int breaks = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (is_break(points[i])) {
      ++breaks;
      EXPECT_NEAR(points[i - 1].x, 0.3 / 1.4, 1e-4);
      EXPECT_NEAR(points[i + 1].x, 0.7 / 1.4, 1e-4);
    }
  }
  EXPECT_EQ(breaks, 1);
}

TEST(IsolineValues, RoundStepsOfOneTwoOrFive) {
  const struct {
    double lo, hi;
    int count;
    std::vector<double> want;
  } cases[] = {
      {63.151, 220.4, 8, {80, 100, 120, 140, 160, 180, 200, 220}},
      {59.75, 241.9, 8, {60, 80, 100, 120, 140, 160, 180, 200, 220, 240}},
      {-4222.6, 8385.0, 8, {-4000, -2000, 0, 2000, 4000, 6000, 8000}},
      {0.0, 31.0, 5, {5, 10, 15, 20, 25, 30}},
      {0.28, 1.95, 4, {0.5, 1.0, 1.5}},
  };
  for (const auto& c : cases) {
    const std::vector<double> got = round_values(c.lo, c.hi, c.count);
    ASSERT_EQ(got.size(), c.want.size()) << c.lo << " to " << c.hi;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-12 * (1 + std::fabs(c.want[i])));
  }
}

TEST(IsolineValues, DecadesAndTheirDoublesAndFivesOnLogAxes) {
  EXPECT_EQ(decade_values(0.0125, 33.958),
            (std::vector<double>{0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20}));
  EXPECT_EQ(decade_values(6.1e-4, 220.64), (std::vector<double>{0.001, 0.01, 0.1, 1, 10, 100}));
  EXPECT_EQ(norvante::message_number(0.1), "0.1");
  EXPECT_EQ(norvante::message_number(250.0), "250");
  EXPECT_EQ(norvante::message_number(-4000.0), "-4000");
}

}  // namespace
