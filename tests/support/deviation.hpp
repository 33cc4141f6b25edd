#pragma once
// How far a value lies from its reference, and the worst of many, for the
// accuracy suites.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace norvante::testing_support {

// The deviation of x from ref, as a fraction of |ref| or of `scale` where
// that is larger.
inline double deviation(double x, double ref, double scale = 0.0) {
  return std::fabs(x - ref) / std::max(std::fabs(ref), scale);
}

// The largest deviation per quantity, for the trace of a failure (a NaN
// counts as infinite).
struct Worst {
  double value = 0;
  std::string where;
  void note(double d, const std::string& at) {
    if (d > value || std::isnan(d)) {
      value = std::isnan(d) ? INFINITY : d;
      where = at;
    }
  }
  // "3.2e-15 at <where>", for a test's recorded properties.
  std::string text() const {
    std::ostringstream out;
    out << std::setprecision(3) << value << " at " << where;
    return out.str();
  }
};

}  // namespace norvante::testing_support
