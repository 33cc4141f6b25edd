#include "diagram/axis_ticks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace norvante::diagram {

namespace {

// At most this many intervals between major ticks on a linear axis: the
// smallest round step that keeps to it wastes the least of the plot.
constexpr double MAX_LINEAR_INTERVALS = 10;
// Log axes spanning at most this many decades label 2 and 5 too.
constexpr double SHORT_LOG_DECADES = 3;
// Log axes label every decade up to this many, else every second ...
constexpr double MAX_LOG_LABELS = 12;
// Log axes spanning at most this many decades get minor ticks 2 ... 9.
constexpr double MINOR_LOG_DECADES = 7;

// The step of 1, 2 or 5 times a power of ten nearest above `raw`.
double round_step(double raw) {
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * decade >= raw * (1 - 1e-9)) return m * decade;
  }
  return 10 * decade;
}

// One style for all labels of an axis: a power of ten where fixed
// decimals would be long (a million and more, or all below a thousandth).
bool exponent_labels(double lo, double hi) {
  const double largest = std::max(std::abs(lo), std::abs(hi));
  return largest >= 1e6 || largest < 1e-3;
}

// A range that can carry ticks: finite and with max > min.
void widen_linear(double& lo, double& hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  }
  if (lo > hi) std::swap(lo, hi);
  if (hi - lo <= 1e-12 * std::max(std::abs(lo), std::abs(hi))) {
    const double half = lo == 0 ? 1.0 : 0.1 * std::abs(lo);
    lo -= half;
    hi += half;
  }
}

void widen_log(double& lo, double& hi) {
  if (!std::isfinite(hi) || hi <= 0) hi = 1;
  if (!std::isfinite(lo) || lo <= 0) lo = hi * 1e-3;
  if (lo > hi) std::swap(lo, hi);
  if (hi <= lo * (1 + 1e-12)) {
    lo /= 10;
    hi *= 10;
  }
}

AxisTicks linear_ticks(double lo, double hi) {
  widen_linear(lo, hi);
  double step = round_step((hi - lo) / MAX_LINEAR_INTERVALS);
  // The nearest multiples of the step outside the range; a value within a
  // millionth of a step of a multiple counts as that multiple.
  double first = std::floor(lo / step + 1e-6), last = std::ceil(hi / step - 1e-6);
  while (last - first > MAX_LINEAR_INTERVALS + 0.5) {
    step = round_step(step * 1.5);
    first = std::floor(lo / step + 1e-6);
    last = std::ceil(hi / step - 1e-6);
  }
  AxisTicks axis;
  axis.min = first * step;
  axis.max = last * step;
  const bool exponent = exponent_labels(axis.min, axis.max);
  for (double k = first; k <= last + 0.5; k += 1) {
    const double v = k == 0 ? 0.0 : k * step;
    axis.ticks.push_back({v, tick_label(v, step * 1e-6, exponent), true});
  }
  return axis;
}

// The largest of 1, 2, 5 times a power of ten at or below v (down) or the
// smallest at or above it (up).
double round_125(double v, bool up) {
  const double decade = std::pow(10.0, std::floor(std::log10(v) + 1e-9));
  const double candidates[] = {decade / 2, decade, 2 * decade, 5 * decade, 10 * decade};
  if (up) {
    for (const double c : candidates)
      if (c >= v * (1 - 1e-9)) return c;
    return 10 * decade;
  }
  double best = decade / 2;
  for (const double c : candidates)
    if (c <= v * (1 + 1e-9)) best = c;
  return best;
}

AxisTicks log_ticks(double lo, double hi) {
  widen_log(lo, hi);
  AxisTicks axis;
  axis.min = round_125(lo, false);
  axis.max = round_125(hi, true);
  const double decades = std::log10(axis.max / axis.min);
  // Decades far from one read better as powers of ten.
  const bool exponent = axis.max >= 1e6 || axis.min < 1e-4;
  // On long ranges only every n-th decade is labelled.
  const int label_every = std::max(1, static_cast<int>(std::ceil(decades / MAX_LOG_LABELS - 1e-9)));
  const int first = static_cast<int>(std::floor(std::log10(axis.min) + 1e-9));
  const int last = static_cast<int>(std::ceil(std::log10(axis.max) - 1e-9));
  for (int e = first; e <= last; ++e) {
    const double decade = std::pow(10.0, e);
    for (int m = 1; m <= 9; ++m) {
      const double v = m * decade;
      if (v < axis.min * (1 - 1e-9) || v > axis.max * (1 + 1e-9)) continue;
      const bool labelled = m == 1 ? e % label_every == 0 : decades <= SHORT_LOG_DECADES && (m == 2 || m == 5);
      if (m != 1 && !labelled && decades > MINOR_LOG_DECADES) continue;
      axis.ticks.push_back({v, labelled ? tick_label(v, v * 1e-9, exponent) : "", m == 1});
    }
  }
  return axis;
}

// `value` in the notation of printf's conversion with the least digits
// that still reproduce it to within the tolerance.
std::string shortest(double value, double tolerance, char conversion) {
  char text[64];
  for (int digits = 0; digits <= 15; ++digits) {
    const char format[] = {'%', '.', '*', conversion, '\0'};
    std::snprintf(text, sizeof text, format, digits, value);
    if (std::abs(std::strtod(text, nullptr) - value) <= tolerance) break;
  }
  return text;
}

// "1.5e+06" -> "1.5e6", "1e-06" -> "1e-6".
std::string compact_exponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  if (exponent == "0") return mantissa;
  return mantissa + "e" + (negative ? "-" : "") + exponent;
}

}  // namespace

std::string tick_label(double value, double tolerance, bool exponent) {
  if (std::abs(value) <= tolerance) return "0";
  if (!exponent) return shortest(value, tolerance, 'f');
  return compact_exponent(shortest(value, tolerance, 'e'));
}

AxisTicks axis_ticks(const Axis& axis) {
  return axis.scale == AxisScale::LOG ? log_ticks(axis.min, axis.max) : linear_ticks(axis.min, axis.max);
}

}  // namespace norvante::diagram
