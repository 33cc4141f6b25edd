#pragma once
// The stepping rules every table shares: a table ends when the remaining
// distance to its end value is no larger than END_MARGIN, a step that would
// pass the end lands on it, and a pressure-stepped table may multiply
// instead of add.

#include <algorithm>
#include <cmath>
#include <string_view>

namespace norvante {

inline constexpr double END_MARGIN = 5.0e-10;

// A blank row label.
inline constexpr std::string_view BLANK_LABEL = "";

// True while the running value x has not reached the end value.
inline bool before_end(double x, double end) { return end - x > END_MARGIN; }

// The running value after one step.  A step too small to change the value
// (an increment below its last digit, or a factor that rounds to 1) would
// repeat the same row for ever; it lands on `end` instead.
inline double next_value(double x, double inc, bool mult, double end) {
  const double next = mult ? x * inc : x + inc;
  return next > x ? next : std::max(end, x);
}

// The running value stepped while it lies below `limit` (or at it, with
// up_to_limit), or until it cannot move.
inline double step_while(double x, double limit, bool up_to_limit, double inc, bool mult, double end) {
  while (x < limit || (up_to_limit && x == limit)) {
    const double next = next_value(x, inc, mult, end);
    if (next == x) break;
    x = next;
  }
  return x;
}

// The running value stepped until it lies beyond `limit`.
inline double advance_past(double x, double limit, double inc, bool mult, double end) {
  return step_while(x, limit, true, inc, mult, end);
}

// The running value stepped until it is no longer below `limit`.
inline double advance_to(double x, double limit, double inc, bool mult, double end) {
  return step_while(x, limit, false, inc, mult, end);
}

// A pressure table that starts at the low end of the range starts on the
// grid of its increment: the first multiple of PINC that is not below PMIN
// (PINC itself unless the increment is smaller than PMIN).
inline double first_grid_pressure(double PMIN, double PINC) {
  return PINC >= PMIN ? PINC : std::ceil(PMIN / PINC) * PINC;
}

}  // namespace norvante
