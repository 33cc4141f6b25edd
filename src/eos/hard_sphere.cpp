// The hard-sphere form of the residual Helmholtz energy (EOS type 20): a
// Carnahan-Starling repulsion with the co-volume b(T) and a van der Waals
// attraction -ln(1 + b/v) a(T)/(b R T), with
//
//   a(T) = a0 exp(a1 T + a2 T^2),  b(T) = b0 + b1 T + b2 T^2,
//
// from the first six coefficients of the term list.  Its derivatives are
// taken numerically, by the fixed-step stencils; close to zero density,
// where the density stencils would reach zero or negative densities, the
// density derivatives are the closed forms of the same function.

#include <cmath>

#include "eos/numerical_derivatives.hpp"
#include "eos/residual.hpp"

namespace norvante {

namespace {

// Below this reduced density the density stencils (reaching 3 steps) leave
// the physical range.
constexpr double LOW_DENSITY = 3.0 * DIFFERENCE_STEP;

struct HardSphereParameters {
  double a, b, RT;  // J/mol dm3/mol, dm3/mol, J/mol
};

HardSphereParameters parameters(const Component& c, double TAU) {
  const double T = c.TC / TAU;
  return {c.CN[0] * std::exp(c.CN[1] * T + c.CN[2] * T * T), c.CN[3] + c.CN[4] * T + c.CN[5] * T * T,
          1000.0 * c.R * T};
}

// delta^n d^n alpha_r/d delta^n in closed form, n = 1..3.  With
// q = b rho/(1 + b rho), eta = b rho/4 and s = 1 - eta, the attraction
// gives (-1)^(n-1) (n-1)! q^n and the repulsion (1/s^2 + 2/s - 3)
// gives eta^n times 2/s^3 + 2/s^2, 6/s^4 + 4/s^3, 24/s^5 + 12/s^4.
double closed_delta_derivative(const Component& c, double TAU, double DEL, int n) {
  const HardSphereParameters p = parameters(c, TAU);
  const double rho = DEL * c.DC;
  const double q = p.b * rho / (1.0 + p.b * rho);
  const double eta = p.b * rho / 4.0, s = 1.0 - eta;
  const double attraction_factor = -p.a / (p.b * p.RT);
  switch (n) {
    case 1: return attraction_factor * q + eta * (2.0 / (s * s * s) + 2.0 / (s * s));
    case 2: return -attraction_factor * q * q + eta * eta * (6.0 / std::pow(s, 4) + 4.0 / (s * s * s));
    default:
      return 2.0 * attraction_factor * q * q * q + eta * eta * eta * (24.0 / std::pow(s, 5) + 12.0 / std::pow(s, 4));
  }
}

}  // namespace

double ACSD(const FluidStore& fs, double TAU, double DEL) {
  const Component& c = fs.comp();
  const HardSphereParameters p = parameters(c, TAU);
  const double v = 1.0 / (DEL * c.DC);
  const double y = p.b / 4.0;
  // ln((v + b)/v) as log1p(b/v): at low density the quotient rounds to
  // within 1e-16 of 1, which would cost the attraction most of its digits.
  return -std::log1p(p.b / v) * p.a / (p.b * p.RT) + 4.0 * y / (v - y) + y * y / ((v - y) * (v - y));
}

double FUNDCSD(FluidStore& fs, int /*IRES*/, int ITAU, int IDEL, double TAU, double DEL) {
  const Component& c = fs.comp();
  const auto alpha = [&fs](double tau, double del) { return ACSD(fs, tau, del); };
  const bool low_density = DEL <= LOW_DENSITY;
  if (IDEL == 0 && ITAU == 0) return ACSD(fs, TAU, DEL);
  if (ITAU == 0 && IDEL >= 1 && IDEL <= 3) {
    if (low_density) return closed_delta_derivative(c, TAU, DEL, IDEL);
    if (IDEL == 1) return DEL * DZDX(alpha, TAU, DEL);
    if (IDEL == 2) return DEL * DEL * D2ZDX2(alpha, TAU, DEL);
    return DEL * DEL * DEL * D3ZDX3(alpha, TAU, DEL);
  }
  if (IDEL == 1 && ITAU == 1) {
    if (!low_density) return DEL * TAU * D2ZDXDY(alpha, TAU, DEL);
    const auto density_slope = [&c](double tau, double del) { return closed_delta_derivative(c, tau, del, 1) / del; };
    return DEL * TAU * DZDY(density_slope, TAU, DEL);
  }
  if (IDEL == 0 && ITAU == 1) return TAU * DZDY(alpha, TAU, DEL);
  if (IDEL == 0 && ITAU == 2) return TAU * TAU * D2ZDY2(alpha, TAU, DEL);
  fs.stop(" *** FUNDCSD: IDEL OR ITAU IS OUT OF RANGE ***");
}

}  // namespace norvante
