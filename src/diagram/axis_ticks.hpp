#pragma once
// The ticks of an axis: its range rounded outward to round numbers, the
// labelled major ticks and the unlabelled minor ones, and short labels.

#include <string>
#include <vector>

#include "diagram/plot.hpp"

namespace norvante::diagram {

struct Tick {
  double value = 0;   // in data units
  std::string label;  // empty for an unlabelled minor tick
  bool major = true;  // major ticks get a grid line of their own
};

struct AxisTicks {
  double min = 0, max = 1;  // the range shown, rounded outward to ticks
  std::vector<Tick> ticks;  // ascending, all inside [min, max]
};

// Linear axes: steps of 1, 2 or 5 times a power of ten, about five to ten
// of them.  Log axes: decades; the range rounded outward to 1, 2 or 5
// times a power of ten, with labels at 2 and 5 when it spans few decades.
// An empty or reversed range is widened around its value.
AxisTicks axis_ticks(const Axis& axis);

// A tick label: the shortest decimal that is `value` to within
// `tolerance` ("0.3", "250"), or with `exponent` a mantissa and a power
// of ten ("1.5e-6", "2e7"; "1" for one).
std::string tick_label(double value, double tolerance, bool exponent = false);

}  // namespace norvante::diagram
