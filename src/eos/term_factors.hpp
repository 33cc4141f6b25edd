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

// The tau part of a modified Gaussian term, B = 1 / (c (z - z0)^l + b),
// returned, with z^n d^nB/dz^n for n = 1..3 (zr = z - z0).  From the
// scaled derivatives u1, u2, u3 of the denominator u:
//   z B' = -u1/u^2,  z^2 B'' = 2 u1^2/u^3 - u2/u^2,
//   z^3 B''' = -6 u1^3/u^4 + 6 u1 u2/u^3 - u3/u^2.
inline double reciprocal_shifted_power(double c, double b, int l, double z, double zr, double& d1, double& d2,
                                       double& d3) {
  double u1, u2, u3;
  shifted_power_derivatives(c, l, z, zr, u1, u2, u3);
  const double B = 1.0 / (c * ipow(zr, l) + b);
  const double B2 = B * B;
  d1 = -u1 * B2;
  d2 = (2.0 * u1 * u1 * B - u2) * B2;
  d3 = (-6.0 * u1 * u1 * u1 * B2 + 6.0 * u1 * u2 * B - u3) * B2;
  return B;
}

}  // namespace norvante
