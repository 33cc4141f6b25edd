#pragma once
// The map from data units to pixels of the plot area (the formula the
// root <svg> element documents with its data-* attributes).

#include <cmath>

#include "diagram/plot.hpp"

namespace norvante::diagram {

struct PlotArea {
  double left = 0, top = 0, width = 1, height = 1;  // [px]
};

class AxisMapping {
 public:
  AxisMapping(AxisScale scale, double min, double max) : log_(scale == AxisScale::LOG), lo_(u(min)), hi_(u(max)) {}
  // The fraction of the axis' length from its min end; NaN where a log
  // axis has no place for the value (zero or negative).
  double fraction(double value) const { return (u(value) - lo_) / (hi_ - lo_); }

 private:
  double u(double v) const { return log_ ? (v > 0 ? std::log10(v) : NAN) : v; }
  bool log_;
  double lo_, hi_;
};

struct PixelMap {
  PlotArea area;
  AxisMapping x, y;
  Point to_px(Point p) const {
    return {area.left + area.width * x.fraction(p.x), area.top + area.height * (1 - y.fraction(p.y))};
  }
};

}  // namespace norvante::diagram
