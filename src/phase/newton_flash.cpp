#include "phase/newton_flash.hpp"

#include <cmath>

#include "eos/properties.hpp"

namespace norvante {

namespace {

// A step this small relative to its value is taken as the last one: the
// iterations converge quadratically, so the error after it is far below
// the rounding of the property functions.
constexpr double LAST_STEP = 1.0e-12;

// A Newton step (relative) below which the error it leaves, its square
// times the curvature, is judged from that estimate.
constexpr double SMALL_STEP = 1.0e-4;

// The error (relative) that an accepted last step may leave: below half
// the rounding of a double.
constexpr double NEWTON_LEFT = 1.0e-16;

// At most this many evaluations of the equation before giving up.
constexpr int MAX_ITERATIONS = 40;

// A cut step that keeps less than this fraction of the Newton step means
// the root lies outside the box: no point iterating along its wall.
constexpr double SMALLEST_CUT = 1.0e-6;

// The residuals of the two equations at (T, D) and their Jacobian:
// row P = (dP/dT, dP/dD) in MPa/K and MPa dm3/mol, row X the same of the
// enthalpy (J/mol) or entropy (J/(mol K)).
struct Linearised {
  double fP = 0, fX = 0;
  double PT = 0, PD = 0, XT = 0, XD = 0;
};

Linearised linearise(FluidStore& fs, Caloric by, double P, double X, double T, double D) {
  Linearised l;
  l.fP = PFNDA(fs, T, D) - P;
  l.PD = DPDD1(fs, T, D);
  l.PT = DPDT(fs, T, D);
  const double CV = CVFNDA(fs, T, D);
  // P/D is in MPa dm3/mol = kJ/mol, hence the 1000 to J/mol.
  if (by == Caloric::ENTHALPY) {
    l.fX = HFNDA(fs, T, D) - X;
    l.XT = CV + 1000.0 * l.PT / D;                  // (dH/dT) at constant D
    l.XD = 1000.0 * (l.PD - T * l.PT / D) / D;      // (dH/dD) at constant T
  } else {
    l.fX = SFNDA(fs, T, D) - X;
    l.XT = CV / T;                                  // (dS/dT) at constant D
    l.XD = -1000.0 * l.PT / (D * D);                // (dS/dD) at constant T, Maxwell
  }
  return l;
}

// The largest fraction (at most 1) of the step dlnx in ln x from x that
// stays inside [lo, hi], going at most 90 % of the way to a wall so that an
// iterate never lands on it.  A wall at 0 is no wall in ln x.
double fraction_inside(double x, double dlnx, double lo, double hi) {
  if (dlnx > 0.0 && x * std::exp(dlnx) > hi) return 0.9 * std::log(hi / x) / dlnx;
  if (dlnx < 0.0 && lo > 0.0 && x * std::exp(dlnx) < lo) return 0.9 * std::log(lo / x) / dlnx;
  return 1.0;
}

// The previous iterate of a Newton iteration: u (ln x, or x) and the
// slope of the residual against it there.
struct LogIterate {
  bool known = false;
  double u = 0, slope = 0;
};

// Whether the Newton step du (in ln x, from u where the residual's slope
// is `slope`) lands on the root to the rounding of x; in x itself when
// `scale` is |x|.  The error left
// after a Newton step is about |f''/(2 f')| du^2, f'' here the change of
// the slope since the previous iterate; the step must itself be small, so
// that this curvature is the one at the root.  Accepting the step spares
// the evaluation that would only confirm the last digits.
bool lands_on_root(double u, double slope, double du, const LogIterate& previous, double scale = 1.0) {
  if (std::fabs(du) <= LAST_STEP * scale) return true;
  if (!previous.known || previous.u == u || std::fabs(du) > SMALL_STEP * scale) return false;
  const double curvature = (slope - previous.slope) / (u - previous.u);
  return 0.5 * std::fabs(curvature / slope) * du * du <= NEWTON_LEFT * scale;
}

// A residual and its slope against the unknown u (x, or ln x).
struct ResidualSlope {
  double f = 0, slope = 0;
};

// The root of a residual that rises with u = x (or u = ln x when
// `logarithmic`) between the walls lo and hi, by Newton from x0.  The
// residual's sign is known at a wall marked `lo_known` (negative) or
// `hi_known` (positive), which is then an end of the bracket; the bracket
// shrinks to the iterates on either side of the root.  A Newton step out
// of the bracket is replaced by the secant of its ends once both are
// known, else by the wall itself, where the sign tells whether the root
// lies beyond (then there is none).  0 when it fails; a root where the
// residual falls is none either.
template <class Residual>
double rising_root(Residual residual, double x0, double lo, double hi, bool lo_known, bool hi_known,
                   bool logarithmic) {
  double x = x0, f_lo = 0.0, f_hi = 0.0;
  LogIterate previous;
  for (int i = 0; i < MAX_ITERATIONS; ++i) {
    const ResidualSlope r = residual(x);
    if (!std::isfinite(r.f) || !std::isfinite(r.slope)) return 0.0;
    if (r.f == 0.0) return r.slope > 0.0 ? x : 0.0;
    // A wall that was to bound the root and does not: the root is not
    // where the caller took it to be.
    if ((r.f < 0.0 && hi_known && x >= hi) || (r.f > 0.0 && lo_known && x <= lo)) return 0.0;
    if (r.f < 0.0) {
      lo = x;
      f_lo = r.f;
      lo_known = true;
    } else {
      hi = x;
      f_hi = r.f;
      hi_known = true;
    }
    const double scale = logarithmic ? 1.0 : std::fabs(x);
    double next = 0.0;
    bool newton = false;
    if (r.slope > 0.0) {
      const double u = logarithmic ? std::log(x) : x, du = -r.f / r.slope;
      next = logarithmic ? x * std::exp(du) : x + du;
      newton = next > lo && next < hi;
      if (newton && lands_on_root(u, r.slope, du, previous, scale)) return next;
      previous = {true, u, r.slope};
    } else {
      previous.known = false;
    }
    if (!newton) {
      if (lo_known && hi_known) {
        next = lo - f_lo * (hi - lo) / (f_hi - f_lo);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
      } else if (r.f < 0.0 && x < hi) {
        next = hi;  // the root lies above: try the wall before giving up
      } else if (r.f > 0.0 && x > lo && lo > 0.0) {
        next = lo;
      } else {
        return 0.0;  // beyond a wall, or no slope to follow
      }
    }
    if (std::fabs(next - x) <= LAST_STEP * std::fabs(x)) return r.slope > 0.0 ? next : 0.0;
    if (lo_known && hi_known && hi - lo <= LAST_STEP * hi) return r.slope > 0.0 ? x : 0.0;
    x = next;
  }
  return 0.0;
}

}  // namespace

double density_at_entropy_by_newton(FluidStore& fs, double T, double S, double D0, double DLO, double DHI,
                                    bool bounds_lo, bool bounds_hi) {
  // S less the entropy at D rises with ln D, with the slope 1000 (dP/dT)/D
  // in J/(mol K) (P/D in MPa dm3/mol = kJ/mol).
  const auto residual = [&](double D) {
    const double SD = SFNDA(fs, T, D);
    return ResidualSlope{S - SD, 1000.0 * DPDT(fs, T, D) / D};
  };
  return rising_root(residual, D0, DLO, DHI, bounds_lo, bounds_hi, true);
}

double temperature_on_isochore_by_newton(FluidStore& fs, Caloric by, double D, double X, double T0, double TLO,
                                         double THI) {
  if (by == Caloric::ENTHALPY) {
    const auto residual = [&](double T) {
      const double H = HFNDA(fs, T, D);
      return ResidualSlope{H - X, CVFNDA(fs, T, D) + 1000.0 * DPDT(fs, T, D) / D};
    };
    return rising_root(residual, T0, TLO, THI, false, false, false);
  }
  const auto residual = [&](double T) {
    const double S = SFNDA(fs, T, D);
    return ResidualSlope{S - X, CVFNDA(fs, T, D)};
  };
  return rising_root(residual, T0, TLO, THI, false, false, true);
}

double density_by_newton(FluidStore& fs, double T, double P, double D0, double DLO, double DHI, bool upper_bounds) {
  double lo = DLO, hi = DHI, D = D0;
  double f_lo = -P, f_hi = 0.0;  // the residuals at the ends, where known (P(T, 0) = 0)
  bool bracketed = upper_bounds;
  LogIterate previous;
  const bool gas_side = DLO <= 0.0;
  for (int i = 0; i < MAX_ITERATIONS; ++i) {
    const double f = PFNDA(fs, T, D) - P;
    if (f == 0.0) return D;
    // A limit that was to bound the root from below (above) and does not:
    // the branch is not where the caller took it to be.
    if ((f > 0.0 && D <= lo) || (f < 0.0 && bracketed && D >= hi)) return 0.0;
    if (f < 0.0) {
      lo = D;
      f_lo = f;
    } else {
      hi = D;
      f_hi = f;
      bracketed = true;
    }
    const double slope = DPDD1(fs, T, D);
    double next = lo - 1.0;  // off the branch: no Newton step
    const double PD = f + P;
    if (gas_side && PD > 0.0 && slope > 0.0) {
      // From the gas, Newton in ln P against ln D: a gas's isotherm is
      // nearly a straight line there, a dense fluid's closer to one than
      // in P and D.  (A liquid's branch keeps P and D: near its saturated
      // end the pressure may be small or negative.)
      const double u = std::log(D), slope_u = D * slope / PD;
      const double du = -std::log(PD / P) / slope_u;
      next = D * std::exp(du);
      if (next > lo && next < hi && lands_on_root(u, slope_u, du, previous)) return next;
      previous = {true, u, slope_u};
    } else {
      previous.known = false;
      if (slope > 0.0) next = D - f / slope;
    }
    const bool newton_step = next > lo && next < hi;
    if (!newton_step) {
      if (bracketed && f_hi > 0.0 && f_lo < 0.0) {
        // Newton leaves the bracket (from the convex side of the root,
        // whose other end lies close to it): the secant of the two ends.
        next = lo - f_lo * (hi - lo) / (f_hi - f_lo);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
      } else if (bracketed) {
        next = 0.5 * (lo + hi);
      } else if (D < hi) {
        next = hi;  // try the limit itself before giving up
      } else {
        return 0.0;  // beyond the limit, or the branch ends
      }
    }
    if (std::fabs(next - D) <= LAST_STEP * D) return next;
    if (bracketed && hi - lo <= LAST_STEP * hi) return std::fabs(f_lo) < std::fabs(f_hi) ? lo : hi;
    D = next;
  }
  return 0.0;
}

FlashState state_by_newton(FluidStore& fs, Caloric by, double P, double X, double T0, double D0, const FlashBox& box) {
  double T = T0, D = D0;
  for (int i = 0; i < MAX_ITERATIONS; ++i) {
    const Linearised l = linearise(fs, by, P, X, T, D);
    // With dP/dD > 0 the determinant is -(dP/dD Cv + T (dP/dT)^2 / D^2)
    // (times 1/T for the entropy): it stays away from 0 at the critical
    // point, where dP/dD vanishes.
    const double det = l.PT * l.XD - l.PD * l.XT;
    if (!(det != 0.0) || !std::isfinite(det)) return {};
    // The Newton step in (ln T, ln D): the same linear system, the step
    // taken as factors.  A gas's pressure and entropy are nearly linear in
    // the logarithms, and the density stays positive.
    const double dlnT = (l.fX * l.PD - l.fP * l.XD) / det / T;
    const double dlnD = (l.fP * l.XT - l.fX * l.PT) / det / D;
    if (!std::isfinite(dlnT) || !std::isfinite(dlnD)) return {};
    const bool last = std::fabs(dlnT) <= LAST_STEP && std::fabs(dlnD) <= LAST_STEP;
    const double cut = std::fmin(fraction_inside(T, dlnT, box.TLO, box.THI), fraction_inside(D, dlnD, box.DLO, box.DHI));
    if (cut < SMALLEST_CUT) return {};
    T *= std::exp(cut * dlnT);
    D *= std::exp(cut * dlnD);
    // The last step is a few ulps: the slope where it started is the
    // root's, and a root on the unstable branch is no state.
    if (last && cut == 1.0) return l.PD > 0.0 ? FlashState{true, T, D} : FlashState{};
  }
  return {};
}

}  // namespace norvante
