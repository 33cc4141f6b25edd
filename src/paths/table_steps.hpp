#pragma once
// The stepping rules every table shares: a table ends when the remaining
// distance to its end value is no larger than END_MARGIN, a step that would
// pass the end lands on it, and a pressure-stepped table may multiply
// instead of add.  The steps up to a start far below the range are taken
// in one jump, and a table has at most MAX_TABLE_ROWS rows, so every table
// ends in a time bounded by that number, whatever its increment.

#include <algorithm>
#include <cmath>

namespace norvante {

inline constexpr double END_MARGIN = 5.0e-10;

// True while the running value x has not reached the end value.
inline bool before_end(double x, double end) { return end - x > END_MARGIN; }

// The running value after one step.  A step too small to change the value
// (an increment below its last digit, or a factor that rounds to 1) would
// repeat the same row for ever; it lands on `end` instead.
inline double next_value(double x, double inc, bool mult, double end) {
  const double next = mult ? x * inc : x + inc;
  return next > x ? next : std::max(end, x);
}

// The running value after the whole number of steps that keeps it at
// least two steps below `limit`, taken at once: counted one by one, the
// steps from a start far below the range would take as long as the
// increment is small.  A step that cannot move the value upward (an
// increment that is not positive, a factor not above 1, a multiplied value
// not above 0) gives no jump.
inline double jump_below(double x, double limit, double inc, bool mult) {
  if (!(x < limit)) return x;
  double steps = 0;
  if (mult) {
    if (!(x > 0 && inc > 1)) return x;
    steps = std::floor(std::log(limit / x) / std::log(inc)) - 1;
  } else {
    if (!(inc > 0)) return x;
    steps = std::floor((limit - x) / inc) - 1;
  }
  if (!(steps >= 1) || !std::isfinite(steps)) return x;
  const double y = mult ? x * std::pow(inc, steps) : x + steps * inc;
  return y > x && y < limit ? y : x;
}

// After the jump only the last few steps remain; more than this many means
// the grid cannot be resolved at the limit, as for a step too small to
// change the value.
inline constexpr int MAX_STEPS_AFTER_JUMP = 16;

// The running value stepped while it lies below `limit` (or at it, with
// up_to_limit), or until it cannot move.
inline double step_while(double x, double limit, bool up_to_limit, double inc, bool mult, double end) {
  const auto below = [&](double v) { return v < limit || (up_to_limit && v == limit); };
  x = jump_below(x, limit, inc, mult);
  for (int i = 0; below(x); ++i) {
    const double next = i < MAX_STEPS_AFTER_JUMP ? next_value(x, inc, mult, end) : std::max(end, x);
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

// The most rows a table may have: nobody reads a longer table on a
// console, and an increment that gives one is a typing slip.
inline constexpr double MAX_TABLE_ROWS = 100000;

// An increment of 0, or a range that misses the valid one, becomes one
// step larger than any range: the table has its two end rows.
inline constexpr double ONE_STEP = 10000.0;

// The number of values the running variable takes from start to end: the
// start, the steps between, and the end, on which the last step lands (a
// step ending within END_MARGIN of the end is the end).  A step that cannot
// move the value upward lands on the end at once: two values.  Infinite
// when the range is not finite.
inline double row_count(double start, double end, double inc, bool mult) {
  if (!std::isfinite(start) || !std::isfinite(end)) return HUGE_VAL;
  if (!before_end(start, end)) return 1;
  double steps = 0;
  if (mult) {
    if (!(start > 0 && inc > 1)) return 2;
    steps = std::log((end - END_MARGIN) / start) / std::log(inc);
  } else {
    if (!(inc > 0)) return 2;
    steps = (end - END_MARGIN - start) / inc;
  }
  return std::max(std::ceil(steps), 1.0) + 1;
}

// A pressure table that starts at the low end of the range starts on the
// grid of its increment: the first multiple of PINC that is not below PMIN
// (PINC itself unless the increment is smaller than PMIN).
inline double first_grid_pressure(double PMIN, double PINC) {
  return PINC >= PMIN ? PINC : std::ceil(PMIN / PINC) * PINC;
}

}  // namespace norvante
