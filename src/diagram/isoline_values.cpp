#include "diagram/isoline_values.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace norvante::diagram {

namespace {

// The step of 1, 2 or 5 times a power of ten that gives the number of
// values nearest to `count`.
double round_step(double span, int count) {
  const double power = std::pow(10.0, std::floor(std::log10(span / count)));
  double best = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    const double step = factor * power;
    if (std::fabs(span / step - count) < std::fabs(span / best - count)) best = step;
  }
  return best;
}

}  // namespace

std::vector<double> round_values(double lo, double hi, int count) {
  std::vector<double> values;
  if (!(hi > lo) || count < 1) return values;
  const double step = round_step(hi - lo, count);
  // Multiples k * step, computed from k so that no rounding accumulates.
  for (double k = std::floor(lo / step) + 1; k * step < hi; ++k) {
    const double v = k * step;
    if (v > lo) values.push_back(std::fabs(v) < 1e-9 * step ? 0.0 : v);
  }
  return values;
}

std::vector<double> decade_values(double lo, double hi) {
  std::vector<double> values;
  if (!(lo > 0) || !(hi > lo)) return values;
  const bool few_decades = std::log10(hi / lo) <= 4.0;
  for (int e = static_cast<int>(std::floor(std::log10(lo))); std::pow(10.0, e) < hi; ++e) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (factor != 1.0 && !few_decades) continue;
      // From the decimal text, so that 0.1 is the double nearest 0.1.
      char text[32];
      std::snprintf(text, sizeof text, "%ge%d", factor, e);
      const double v = std::strtod(text, nullptr);
      if (v > lo && v < hi) values.push_back(v);
    }
  }
  return values;
}

}  // namespace norvante::diagram
