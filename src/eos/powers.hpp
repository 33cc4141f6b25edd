#pragma once
// Integer powers by repeated multiplication: the exponents l of the
// exponential terms are small integers, and a multiplication chain is both
// faster and more exact than a general real power.  And the falling
// factorial of a real exponent, the factor of a power's scaled derivative.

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

// p (p-1) ... (p-n+1): x^n d^n x^p/dx^n divided by x^p.
inline double falling(double p, int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= p - i;
  return r;
}

}  // namespace norvante
