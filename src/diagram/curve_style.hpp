#pragma once
// How each kind of curve and marker looks: class names and SVG paint.

#include <string_view>

#include "diagram/plot.hpp"

namespace norvante::diagram {

struct LineStyle {
  std::string_view css_class;  // the kind in lower case: "saturation", "isotherm" ...
  std::string_view stroke;     // colour
  double width = 1;            // [px]
  std::string_view dash;       // stroke-dasharray; empty for a solid line
};

LineStyle line_style(CurveKind kind);

struct MarkerStyle {
  std::string_view css_class;  // "critical-point", "triple-point", "saturated-row", "row"
  std::string_view fill;
  double radius = 3;           // [px]
};

MarkerStyle marker_style(MarkerKind kind);

}  // namespace norvante::diagram
