#pragma once
// A diagram as data: axes, curves and markers in data units, and the SVG
// document drawn from it.  The curves are the library's states; this
// layer only draws them.

#include <string>
#include <vector>

namespace norvante::diagram {

enum class AxisScale { LINEAR, LOG };

struct Axis {
  std::string title;          // with the unit, e.g. "Pressure [MPa]"
  AxisScale scale = AxisScale::LINEAR;
  double min = 0, max = 1;    // data range shown (renderer rounds outward to ticks)
};

struct Point { double x = 0, y = 0; };

enum class CurveKind { SATURATION, BUBBLE, DEW, MELTING, ISOTHERM, ISOBAR, ISENTROPE,
                       ISENTHALP, ISOCHORE, QUALITY, DATA };

struct Curve {
  CurveKind kind = CurveKind::DATA;
  std::vector<Point> points;  // one polyline, in data units; NaN points break it
  std::string label;          // drawn near the curve (e.g. "300 K"); empty: none
};

enum class MarkerKind { CRITICAL_POINT, TRIPLE_POINT, SATURATED_ROW, ROW };

struct Marker { MarkerKind kind; Point at; std::string label; };

struct Plot {
  std::string title;          // fluid and kind
  std::string subtitle;       // the equation's reference
  Axis x, y;
  std::vector<Curve> curves;
  std::vector<Marker> markers;
};

// The SVG document (valid XML, UTF-8). Width and height in px.
//
// The root <svg> element carries the axis mapping: data-x-min, data-x-max,
// data-x-scale ("linear" or "log"), the same for y, and the plot area in
// px: data-plot-left, data-plot-top, data-plot-width, data-plot-height.
// With u(v) = v on a linear axis and log10(v) on a log axis, a data point
// (x, y) is drawn at
//   px = left + width  * (u(x) - u(x-min)) / (u(x-max) - u(x-min))
//   py = top  + height * (u(y-max) - u(y)) / (u(y-max) - u(y-min))
// The min and max there are the axis ranges rounded outward to ticks.
// Each curve is a <path class="saturation"> ... <path class="data"> (the
// kind in lower case), clipped to the plot area.
std::string render_svg(const Plot& plot, int width = 960, int height = 720);

}  // namespace norvante::diagram
