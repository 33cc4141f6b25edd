#pragma once
// Integer powers by repeated multiplication: the exponents l of the
// exponential terms are small integers, and a multiplication chain is both
// faster and more exact than a general real power.

namespace norvante {

inline double ipow(double x, int n) {
  const bool inverse = n < 0;
  unsigned e = inverse ? static_cast<unsigned>(-n) : static_cast<unsigned>(n);
  double result = 1.0;
  double base = x;
  while (e != 0) {
    if ((e & 1U) != 0) result *= base;
    base *= base;
    e >>= 1U;
  }
  return inverse ? 1.0 / result : result;
}

}  // namespace norvante
