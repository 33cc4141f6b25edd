#pragma once
// Derivative factors of the exponentials of the critical-region terms,
// shared by the term-by-term evaluation and the shared-power pass.

#include <array>

#include "eos/powers.hpp"

namespace norvante {

// Scaled derivatives z^n d^n/dz^n [z^p exp(A(z))], divided by z^p exp(A),
// for n = 0..3, from a_n = z^n d^nA/dz^n.  Written out in powers of the a_n
// so that nothing cancels where A is small (at low density the order-2
// factor of a d = 1 term is about 2 delta, not -1 + (1 - delta)^2).
inline std::array<double, 4> power_exp_factors(double p, double a1, double a2, double a3) {
  return {1.0, p + a1, p * (p - 1.0) + a1 * (2.0 * p + a1) + a2,
          p * (p - 1.0) * (p - 2.0) + a1 * (3.0 * p * (p - 1.0) + a1 * (3.0 * p + a1)) + 3.0 * (p + a1) * a2 + a3};
}

// z^n times the n-th derivative of c (z - z0)^l, for n = 1..3, where
// zr = z - z0; exact also at z = z0.
inline void shifted_power_derivatives(double c, int l, double z, double zr, double& d1, double& d2, double& d3) {
  const double L = l;
  d1 = l >= 1 ? c * L * ipow(zr, l - 1) * z : 0.0;
  d2 = l >= 2 ? c * L * (L - 1.0) * ipow(zr, l - 2) * z * z : 0.0;
  d3 = l >= 3 ? c * L * (L - 1.0) * (L - 2.0) * ipow(zr, l - 3) * z * z * z : 0.0;
}

}  // namespace norvante
