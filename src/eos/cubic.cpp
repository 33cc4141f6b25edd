// The generalized cubic forms (EOS types 10 and 11), built from the
// critical temperature and pressure and the acentric factor alone:
//
//   P = R T/(v - b) - a(T)/(v^2 + u b v + w b^2),  a = a_c alpha(T),
//   alpha = (1 + kappa (1 - sqrt(T/TC)))^2,
//
// Peng-Robinson (u = 2, w = -1) and Soave-Redlich-Kwong (u = 1, w = 0).
// With c1,2 = (u b -+ root)/2, root = sqrt(u^2 - 4 w) b, the residual
// Helmholtz energy separates into a density part and a temperature factor:
//
//   alpha_r = -ln(1 - b rho) + [a_c/(R TC)] tau alpha(tau) L(rho),
//   L = [ln(1 + c1 rho) - ln(1 + c2 rho)]/root,
//
// so that every scaled derivative, the third density derivative included,
// is a product of closed forms.

#include <cmath>
#include <string>

#include "eos/residual.hpp"

namespace norvante {

namespace {

struct CubicParameters {
  double u, w;      // the volume polynomial v^2 + u b v + w b^2
  double b, ac;     // co-volume (dm3/mol) and attraction at TC (MPa dm6/mol2)
  double kappa;     // slope of sqrt(alpha) in 1 - sqrt(T/TC)
};

CubicParameters cubic_parameters(FluidStore& fs) {
  const Component& c = fs.comp();
  const double RTC = c.R * c.TC;
  const double w = c.ACF;
  if (c.IEOS == 10) {
    return {2.0, -1.0, 0.0778 * RTC / c.PC, 0.45724 * RTC * RTC / c.PC, 0.37464 + 1.54226 * w - 0.26992 * w * w};
  }
  if (c.IEOS == 11) {
    // The published factor 1.574 is kept at its single-precision value.
    const double factor = static_cast<double>(1.574F);
    return {1.0, 0.0, 0.08664 * RTC / c.PC, 0.42748 * RTC * RTC / c.PC, 0.48 + factor * w - 0.176 * w * w};
  }
  fs.stop(" *** FUNDPR: EOS TYPE " + std::to_string(c.IEOS) + " HAS NO CUBIC PARAMETERS ***");
}

// rho^n d^n/d rho^n of ln(1 + c rho).
double scaled_log1p(double c, double rho, int n) {
  if (n == 0) return std::log1p(c * rho);
  const double q = c * rho / (1.0 + c * rho);
  switch (n) {
    case 1: return q;
    case 2: return -q * q;
    default: return 2.0 * q * q * q;
  }
}

// tau^m d^m/d tau^m of tau alpha(tau), with alpha = (1 + kappa - kappa
// tau^(-1/2))^2 = (1 + kappa)^2 - 2 kappa (1 + kappa) tau^(-1/2) + kappa^2/tau.
double temperature_factor(double kappa, double TAU, int m) {
  const double k1 = kappa * (1.0 + kappa);
  const double root_tau = std::sqrt(TAU);
  switch (m) {
    case 0: {
      const double sqrt_alpha = 1.0 + kappa * (1.0 - 1.0 / root_tau);
      return TAU * sqrt_alpha * sqrt_alpha;
    }
    case 1: return TAU * ((1.0 + kappa) * (1.0 + kappa) - k1 / root_tau);
    case 2: return 0.5 * k1 * root_tau;
    default: return -0.75 * k1 * root_tau;
  }
}

}  // namespace

double FUNDPR(FluidStore& fs, int /*IRES*/, int ITAU, int IDEL, double TAU, double DEL) {
  fs.IERR = 0;
  const bool defined = IDEL >= 0 && IDEL <= 3 && ITAU >= 0 && ITAU <= 3 && !(IDEL == 0 && ITAU == 3);
  if (!defined) fs.stop(" *** FUNDPR: IDEL OR ITAU IS OUT OF RANGE ***");
  const Component& c = fs.comp();
  const CubicParameters p = cubic_parameters(fs);
  const double rho = DEL * c.DC;
  const double root = std::sqrt(p.u * p.u - 4.0 * p.w) * p.b;
  const double c1 = 0.5 * (p.u * p.b - root), c2 = 0.5 * (p.u * p.b + root);
  const double L = (scaled_log1p(c1, rho, IDEL) - scaled_log1p(c2, rho, IDEL)) / root;
  const double attraction = p.ac / (c.R * c.TC) * temperature_factor(p.kappa, TAU, ITAU) * L;
  const double repulsion = ITAU == 0 ? -scaled_log1p(-p.b, rho, IDEL) : 0.0;
  return repulsion + attraction;
}

}  // namespace norvante
