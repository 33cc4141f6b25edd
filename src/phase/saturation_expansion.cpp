#include "phase/saturation_expansion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "console/edit.hpp"
#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"

namespace norvante {

namespace {

constexpr int N = SATURATION_SERIES_TERMS - 1;  // degree of the series

// How the saturation state is defined at a temperature (SATT's MAXFLG
// levels below REFINED_SATURATION_TOP * TC).
enum Regime : std::int32_t {
  VAPOUR_ONLY = 1,       // ancillary pressures and liquid, vapour on the equation
  ANCILLARY_PRESSURE = 2,  // ancillary pressures, both densities on the equation
  EQUAL_GIBBS = 3,       // equal Gibbs energies (pressures shifted together)
};

Regime regime_at(const Component& c, double T) {
  if (c.MAXFLG <= -1.0 || T < c.TSATUP) return VAPOUR_ONLY;
  if (!(T < c.MAXFLG * c.TC)) return ANCILLARY_PRESSURE;
  return EQUAL_GIBBS;
}

SaturationKey key_of(const Component& c) { return {c.TTRP, c.TC, c.PC, c.DC, c.MAXFLG}; }

// Restores MSGON and IERR on every way out.
class QuietSolves {
 public:
  explicit QuietSolves(FluidStore& fs) : fs_(fs), msgon_(fs.MSGON), ierr_(fs.IERR) { fs.MSGON = false; }
  ~QuietSolves() {
    fs_.MSGON = msgon_;
    fs_.IERR = ierr_;
  }
  QuietSolves(const QuietSolves&) = delete;
  QuietSolves& operator=(const QuietSolves&) = delete;

 private:
  FluidStore& fs_;
  bool msgon_;
  std::int32_t ierr_;
};

// ---------------------------------------------------------------------------
// Tight solves on the equation of state

// Relative step below which a Newton iteration has reached the rounding
// level of the property functions.
constexpr double STEP_FLOOR = 1.0e-15;
// Below this relative step an iteration whose step no longer shrinks
// tenfold is at the rounding noise of its equations (near the critical
// point, where both equations grow nearly dependent, that noise reaches
// 1e-11): the last step is that noise.
constexpr double NOISE_STEP = 1.0e-9;

bool converged(double step, double last) { return step <= STEP_FLOOR || (step < NOISE_STEP && step > 0.1 * last); }

// The density at (T, P) on the branch of D0: Newton on P(T, D) from D0;
// `noise` is the last relative step.
bool tight_density(FluidStore& fs, double T, double P, double D0, double& D, double& noise) {
  D = D0;
  double last = HUGE_VAL;
  for (int i = 0; i < 60; ++i) {
    const double dPdD = DPDD1(fs, T, D);
    if (!(dPdD > 0.0)) return false;
    double dD = (P - PFNDA(fs, T, D)) / dPdD;
    const double step = std::fabs(dD) / D;
    if (dD < -0.5 * D) dD = -0.5 * D;  // keep the density positive
    D += dD;
    if (!std::isfinite(D) || D <= 0.0) return false;
    if (converged(step, last)) {
      noise = step;
      return DPDD1(fs, T, D) > 0.0;
    }
    last = step;
  }
  return false;
}

// A density at (T, P): Newton from the start, else the bracketing solver
// of the phase and Newton from its root.
bool density_on_branch(FluidStore& fs, int phase, double T, double P, double D0, double& D, double& noise) {
  if (tight_density(fs, T, P, D0, D, noise)) return true;
  fs.IERR = 0;
  const double bracketed = DOFPT(fs, phase, T, P);
  if (fs.IERR != 0 || bracketed <= 0.0) return false;
  return tight_density(fs, T, P, bracketed, D, noise);
}

// alpha_r + delta d(alpha_r)/d(delta), and delta d(alpha_r)/d(delta), at (T, D).
struct ResidualPair {
  double gibbs = 0, pressure = 0;
};
ResidualPair residual_pair(FluidStore& fs, double T, double D) {
  const Component& c = fs.comp();
  const double tau = c.TC / T, delta = D / c.DC;
  const double ar = FUNDEQ(fs, 1, 0, 0, tau, delta), ard = FUNDEQ(fs, 1, 0, 1, tau, delta);
  return {ar + ard, ard};
}

// Equal Gibbs energies of liquid and vapour with the liquid's pressure
// above the vapour's by OFFSET (MPa): Newton in both densities from
// (DL, DV).  The equations are reduced by R T and written without the
// ideal part's temperature terms, which cancel:
//   F1 = DL (1 + ard_L) - DV (1 + ard_V) - OFFSET / (R T)   (mol/dm3)
//   F2 = ln(DL / DV) + (ar + ard)_L - (ar + ard)_V
// with dF1/dD = (dP/dD) / (R T) and dF2/dD = (dP/dD) / (R T D).
bool equal_gibbs(FluidStore& fs, double T, double OFFSET, double& DL, double& DV, double& noise) {
  const double RT = fs.comp().R * T;
  double last = HUGE_VAL;
  for (int i = 0; i < 60; ++i) {
    const ResidualPair L = residual_pair(fs, T, DL), V = residual_pair(fs, T, DV);
    const double dPL = DPDD1(fs, T, DL) / RT, dPV = DPDD1(fs, T, DV) / RT;
    if (!(dPL > 0.0 && dPV > 0.0)) return false;
    const double F1 = DL * (1.0 + L.pressure) - DV * (1.0 + V.pressure) - OFFSET / RT;
    const double F2 = std::log(DL / DV) + L.gibbs - V.gibbs;
    const double a = dPL, b = -dPV, c = dPL / DL, d = -dPV / DV;
    const double det = a * d - b * c;
    if (!(std::fabs(det) > 0.0)) return false;
    const double dDL = -(d * F1 - b * F2) / det;
    const double dDV = -(a * F2 - c * F1) / det;
    const double step = std::max(std::fabs(dDL) / DL, std::fabs(dDV) / DV);
    // A step that would leave a phase's stable branch (into the spinodal
    // region, or to a density of 0) is halved until it does not.
    double scale = 1.0;
    for (int halving = 0;; ++halving) {
      const double NL = DL + scale * dDL, NV = DV + scale * dDV;
      if (NL > 0.0 && NV > 0.0 && NL > NV && DPDD1(fs, T, NL) > 0.0 && DPDD1(fs, T, NV) > 0.0) break;
      if (halving == 40) return false;
      scale *= 0.5;
    }
    DL += scale * dDL;
    DV += scale * dDV;
    if (!std::isfinite(DL) || !std::isfinite(DV)) return false;
    if (scale == 1.0 && converged(step, last)) {
      noise = step;
      // Two distinct, mechanically stable phases.
      return DL > DV * (1.0 + 1e-9) && DPDD1(fs, T, DL) > 0.0 && DPDD1(fs, T, DV) > 0.0;
    }
    last = scale == 1.0 ? step : HUGE_VAL;
  }
  return false;
}

struct Ancillary {
  double PL = 0, PV = 0, DL = 0, DV = 0;
};

Ancillary ancillary_state(FluidStore& fs, double T) {
  Ancillary a;
  P2PEQ(fs, 1, T, a.PL);
  P2PEQ(fs, 2, T, a.PV);
  D2PEQ(fs, 1, T, a.DL);
  D2PEQ(fs, 2, T, a.DV);
  return a;
}

// The state of `regime` at T; `guess` (when not null) is the solved state
// at a nearby temperature, the start of the iterations.  `noise` is the
// relative rounding noise of the solved densities.
bool solve_state(FluidStore& fs, Regime regime, double T, const SatTState* guess, SatTState& out, double& noise) {
  const Ancillary a = ancillary_state(fs, T);
  out.PL = a.PL;
  out.PV = a.PV;
  out.DL = a.DL;
  noise = 0.0;
  double noise_l = 0.0;
  if (regime == VAPOUR_ONLY) return density_on_branch(fs, 2, T, a.PV, guess ? guess->DV : a.DV, out.DV, noise);
  if (regime == ANCILLARY_PRESSURE) {
    const bool ok = density_on_branch(fs, 2, T, a.PV, guess ? guess->DV : a.DV, out.DV, noise) &&
                    density_on_branch(fs, 1, T, a.PL, guess ? guess->DL : a.DL, out.DL, noise_l);
    noise = std::max(noise, noise_l);
    return ok;
  }
  const double OFFSET = a.PL - a.PV;  // 0 for a pure fluid
  auto from = [&](double DL, double DV) {
    if (!equal_gibbs(fs, T, OFFSET, DL, DV, noise)) return false;
    out.DL = DL;
    out.DV = DV;
    out.PV = PFNDA(fs, T, DV);  // the well-conditioned side
    out.PL = out.PV + OFFSET;
    return true;
  };
  if (guess != nullptr && from(guess->DL, guess->DV)) return true;
  // The densities on the ancillary pressures, else the ancillary densities.
  double DL = a.DL, DV = a.DV, unused = 0.0;
  if (!density_on_branch(fs, 1, T, a.PL, a.DL, DL, unused)) DL = a.DL;
  if (!density_on_branch(fs, 2, T, a.PV, a.DV, DV, unused)) DV = a.DV;
  return from(DL, DV);
}

// ---------------------------------------------------------------------------
// Chebyshev series

double clenshaw(const SeriesCoefficients& a, double x) {
  double b1 = 0.0, b2 = 0.0;
  const double x2 = 2.0 * x;
  for (int k = N; k >= 1; --k) {
    const double b0 = a[k] + x2 * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  return a[0] + x * b1 - b2;
}

// Coefficients of sum a_k T_k(x) through the values at x_j = cos(pi j / N),
// j = 0 .. N.
SeriesCoefficients fit_series(const std::array<double, N + 1>& f) {
  SeriesCoefficients a{};
  for (int k = 0; k <= N; ++k) {
    double s = 0.0;
    for (int j = 0; j <= N; ++j) {
      const double w = (j == 0 || j == N) ? 0.5 : 1.0;
      s += w * f[j] * std::cos(std::numbers::pi * j * k / N);
    }
    a[k] = (2.0 / N) * s * ((k == 0 || k == N) ? 0.5 : 1.0);
  }
  return a;
}

// The x-derivative of a series.
SeriesCoefficients derivative_series(const SeriesCoefficients& a) {
  // c'_{k-1} = c'_{k+1} + 2 k c_k in the convention f = c_0 / 2 + sum c_k T_k.
  std::array<double, N + 2> d{};
  for (int k = N; k >= 1; --k) d[k - 1] = d[k + 1] + 2.0 * k * a[k];
  SeriesCoefficients out{};
  for (int k = 0; k < N; ++k) out[k] = d[k];
  out[0] *= 0.5;
  return out;
}

double to_x(const SaturationPiece& p, double T) { return (2.0 * T - p.THI - p.TLO) / (p.THI - p.TLO); }
double to_T(const SaturationPiece& p, double x) { return 0.5 * (p.THI + p.TLO) + 0.5 * (p.THI - p.TLO) * x; }

// The piece that holds T: the first whose top lies above T, the last at
// the top itself.
const SaturationPiece& piece_at(const SaturationCurves& curves, double T) {
  const auto& v = curves.pieces;
  std::size_t lo = 0, hi = v.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (T < v[mid].THI) hi = mid;
    else lo = mid + 1;
  }
  return v[lo];
}

// ---------------------------------------------------------------------------
// Building

class Builder {
 public:
  explicit Builder(FluidStore& fs) : fs_(fs) {}

  // Fits [a, b] with one regime, halving until every piece holds; false
  // with failed_at set when a state cannot be solved or a piece gets too
  // short.
  bool fit(double a, double b, Regime regime) {
    const Component& c = fs_.comp();
    // The 2N + 1 points of the doubled Chebyshev grid: the even ones fit,
    // the odd ones (halfway in angle) check.  Each is solved in rising T
    // from its solved neighbour below.
    std::array<SatTState, 2 * N + 1> s{};
    double noise = 0.0;
    auto solve_point = [&](int j, const SatTState* below, double T_below) {
      const double T = j == 0 ? b : j == 2 * N ? a : 0.5 * (a + b) + 0.5 * (b - a) * std::cos(std::numbers::pi * j / (2 * N));
      const bool near = below != nullptr && std::fabs(T - T_below) < 0.02 * c.TC;
      double point_noise = 0.0;
      if (!solve_state(fs_, regime, T, near ? below : nullptr, s[j], point_noise)) {
        failed_at = T;
        return false;
      }
      noise = std::max(noise, point_noise);
      return true;
    };
    auto node_T = [&](int j) { return 0.5 * (a + b) + 0.5 * (b - a) * std::cos(std::numbers::pi * j / (2 * N)); };
    for (int j = 2 * N; j >= 0; j -= 2) {
      const bool first = j == 2 * N;
      if (!solve_point(j, first ? (have_last_ ? &last_ : nullptr) : &s[j + 2], first ? last_T_ : node_T(j + 2))) {
        return false;
      }
    }
    SaturationPiece p;
    p.TLO = a;
    p.THI = b;
    p.REGIME = regime;
    std::array<double, N + 1> f{};
    auto series = [&](auto value) {
      for (int j = 0; j <= N; ++j) f[j] = std::log(value(s[2 * j]));
      return fit_series(f);
    };
    p.LNPL = series([](const SatTState& x) { return x.PL; });
    p.LNPV = series([](const SatTState& x) { return x.PV; });
    p.LNDL = series([](const SatTState& x) { return x.DL; });
    p.LNDV = series([](const SatTState& x) { return x.DV; });
    // Where the solved states carry rounding noise above the tolerance (the
    // last intervals below the top), the series is held to that noise, as
    // the interpolation carries it (its Lebesgue constant is below 3 at
    // this degree) and the checked state has it too.
    bool holds = true;
    // Last coefficients a thousand times the tolerance: the series cannot
    // hold, no need to solve the check points.
    for (const SeriesCoefficients* q : {&p.LNPL, &p.LNPV, &p.LNDL, &p.LNDV}) {
      if (std::fabs((*q)[N]) + std::fabs((*q)[N - 1]) > 1e3 * SATURATION_SERIES_TOLERANCE) holds = false;
    }
    for (int j = 2 * N - 1; j >= 1 && holds; j -= 2) {
      if (!solve_point(j, &s[j + 1], node_T(j + 1))) return false;
    }
    const double tolerance = SATURATION_SERIES_TOLERANCE + 4.0 * noise;
    for (int j = 1; j < 2 * N && holds; j += 2) {
      const double x = std::cos(std::numbers::pi * j / (2 * N));
      holds = close(clenshaw(p.LNPL, x), s[j].PL, tolerance) && close(clenshaw(p.LNPV, x), s[j].PV, tolerance) &&
              close(clenshaw(p.LNDL, x), s[j].DL, tolerance) && close(clenshaw(p.LNDV, x), s[j].DV, tolerance);
    }
    if (holds) {
      p.DLNPL = derivative_series(p.LNPL);
      p.DLNPV = derivative_series(p.LNPV);
      p.LNPL_LO = clenshaw(p.LNPL, -1.0);
      p.LNPL_HI = clenshaw(p.LNPL, 1.0);
      p.LNPV_LO = clenshaw(p.LNPV, -1.0);
      p.LNPV_HI = clenshaw(p.LNPV, 1.0);
      pieces.push_back(p);
      last_ = s[0];
      last_T_ = b;
      have_last_ = true;
      return true;
    }
    if (b - a < 1e-7 * c.TC) {
      failed_at = 0.5 * (a + b);
      return false;
    }
    const double m = 0.5 * (a + b);
    return fit(a, m, regime) && fit(m, b, regime);
  }

  std::vector<SaturationPiece> pieces;
  double failed_at = 0.0;

 private:
  static bool close(double series, double value, double tolerance) {
    return std::fabs(series - std::log(value)) <= tolerance;
  }

  FluidStore& fs_;
  SatTState last_;
  double last_T_ = 0.0;
  bool have_last_ = false;
};

bool expansions_possible(const FluidStore& fs) {
  const Component& c = fs.comp();
  return !fs.IDEAL && c.DMAX >= c.DC && c.TSATUP <= c.TTRP && c.MAXFLG > -2.0 && c.TTRP > 0.0 &&
         c.TTRP < REFINED_SATURATION_TOP * c.TC;
}

// The switch temperatures of the regimes inside (a, b), with a and b.
std::vector<double> regime_boundaries(const Component& c, double a, double b) {
  std::vector<double> t = {a, b};
  const double s = c.MAXFLG * c.TC;
  if (s > a && s < b) t.push_back(s);
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}

}  // namespace

void build_saturation_expansions(FluidStore& fs) {
  Component& c = fs.comp();
  c.saturation_curves.reset();
  if (!expansions_possible(fs)) return;
  QuietSolves quiet(fs);
  const double bottom = c.TTRP, top = REFINED_SATURATION_TOP * c.TC;
  const std::vector<double> t = regime_boundaries(c, bottom, top);
  Builder builder(fs);
  bool one_regime = true;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    const Regime regime = regime_at(c, 0.5 * (t[i] + t[i + 1]));
    if (i > 0 && regime != regime_at(c, 0.5 * (t[0] + t[1]))) one_regime = false;
    if (!builder.fit(t[i], t[i + 1], regime)) {
      const std::string name(c.FLNAME.view().substr(0, 8));
      fs.message(" *** SATURATION SERIES FOR " + name + " NOT BUILT: NO SATURATION STATE AT" +
                     edit_F(builder.failed_at, 12, 6) + " K; SATURATION IS ITERATED ***",
                 Echo::ConsoleOnly);
      return;
    }
  }
  SaturationCurves& curves = c.saturation_curves;
  curves.pieces = std::move(builder.pieces);
  curves.KEY = key_of(c);
  curves.TBOTTOM = bottom;
  curves.TTOP = top;
  curves.ONE_REGIME = one_regime;
  curves.ONE_PRESSURE = true;
  for (const SaturationPiece& p : curves.pieces) {
    if (p.LNPL != p.LNPV) curves.ONE_PRESSURE = false;
  }
  curves.BUILT = true;
}

bool saturation_expansions_apply(const FluidStore& fs) {
  const Component& c = fs.comp();
  const SaturationCurves& curves = c.saturation_curves;
  // The states do not depend on DMAX while there is a liquid range, nor on
  // TSATUP while it lies below the series.
  return curves.BUILT && !fs.IDEAL && curves.KEY == key_of(c) && c.DMAX >= c.DC && c.TSATUP <= curves.TBOTTOM;
}

SatTState saturation_from_expansions(FluidStore& fs, double T) {
  const SaturationCurves& curves = fs.comp().saturation_curves;
  const SaturationPiece& p = piece_at(curves, T);
  const double x = to_x(p, T);
  SatTState s;
  if (p.REGIME == EQUAL_GIBBS) {
    s.PV = std::exp(clenshaw(p.LNPV, x));
    s.PL = curves.ONE_PRESSURE ? s.PV : std::exp(clenshaw(p.LNPL, x));
  } else {
    // The ancillary pressures are the state's own: taken as they are.
    P2PEQ(fs, 1, T, s.PL);
    P2PEQ(fs, 2, T, s.PV);
  }
  if (p.REGIME == VAPOUR_ONLY) D2PEQ(fs, 1, T, s.DL);
  else s.DL = std::exp(clenshaw(p.LNDL, x));
  s.DV = std::exp(clenshaw(p.LNDV, x));
  return s;
}

namespace {

// The temperature at which the pressure series of KIND (1 bubble, 2 dew)
// equals ln P = y: Newton in x inside the piece's bracket, bisection where
// a step leaves it.
bool invert_pressure(const SaturationCurves& curves, int KIND, double y, double& T, const SaturationPiece*& piece) {
  const auto lo_of = [KIND](const SaturationPiece& p) { return KIND == 1 ? p.LNPL_LO : p.LNPV_LO; };
  const auto hi_of = [KIND](const SaturationPiece& p) { return KIND == 1 ? p.LNPL_HI : p.LNPV_HI; };
  const auto& v = curves.pieces;
  // The pressures at the ends, as SATT gives them, come back through
  // exp and log a rounding off the series' own ends.
  constexpr double ROUNDING = 1e-14;
  if (y < lo_of(v.front()) - ROUNDING || y > hi_of(v.back()) + ROUNDING) return false;
  y = std::clamp(y, lo_of(v.front()), hi_of(v.back()));
  std::size_t lo = 0, hi = v.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (y <= hi_of(v[mid])) hi = mid;
    else lo = mid + 1;
  }
  const SaturationPiece& p = v[lo];
  const SeriesCoefficients& S = KIND == 1 ? p.LNPL : p.LNPV;
  const SeriesCoefficients& dS = KIND == 1 ? p.DLNPL : p.DLNPV;
  const double ylo = lo_of(p), yhi = hi_of(p);
  double xl = -1.0, xh = 1.0;
  double x = yhi > ylo ? std::clamp(-1.0 + 2.0 * (y - ylo) / (yhi - ylo), -1.0, 1.0) : 0.0;
  for (int i = 0; i < 40; ++i) {
    const double f = clenshaw(S, x) - y;
    if (f == 0.0) break;
    if (f < 0.0) xl = x;
    else xh = x;
    const double slope = clenshaw(dS, x);
    double next = slope > 0.0 ? x - f / slope : 0.5 * (xl + xh);
    if (!(next > xl && next < xh)) next = 0.5 * (xl + xh);
    const double step = std::fabs(next - x);
    x = next;
    if (step <= 4e-16 || xh - xl <= 4e-16) break;
  }
  T = to_T(p, x);
  piece = &p;
  return true;
}

}  // namespace

bool saturation_at_pressure_from_expansions(const SaturationCurves& curves, double P, SatPState& out) {
  if (!(P > 0.0)) return false;
  const double y = std::log(P);
  const SaturationPiece* bubble = nullptr;
  const SaturationPiece* dew = nullptr;
  double TL = 0.0, TV = 0.0;
  if (!invert_pressure(curves, 1, y, TL, bubble)) return false;
  if (curves.ONE_PRESSURE) {
    TV = TL;
    dew = bubble;
  } else if (!invert_pressure(curves, 2, y, TV, dew)) {
    return false;
  }
  out.TL = TL;
  out.TV = TV;
  out.DL = std::exp(clenshaw(bubble->LNDL, to_x(*bubble, TL)));
  out.DV = std::exp(clenshaw(dew->LNDV, to_x(*dew, TV)));
  return true;
}

bool exact_saturation_at_temperature(FluidStore& fs, double T, SatTState& out, double* noise) {
  QuietSolves quiet(fs);
  double rounding = 0.0;
  const bool solved = solve_state(fs, regime_at(fs.comp(), T), T, nullptr, out, rounding);
  if (noise != nullptr) *noise = rounding;
  return solved;
}

SatTState saturation_at_temperature(FluidStore& fs, double T) {
  const SaturationCurves& curves = fs.comp().saturation_curves;
  if (saturation_expansions_apply(fs) && T >= curves.TBOTTOM && T <= curves.TTOP) {
    fs.IERR = 0;
    return saturation_from_expansions(fs, T);
  }
  return SATT(fs, 0, T);
}

}  // namespace norvante
