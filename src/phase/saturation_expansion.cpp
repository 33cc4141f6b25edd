#include "phase/saturation_expansion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "console/edit.hpp"
#include "eos/extended_residual.hpp"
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
// The same above REFINED_SATURATION_TOP * TC, where the noise of the
// densities reaches 1e-8 at 1e-6 TC from the critical point.
constexpr double NEAR_CRITICAL_NOISE_STEP = 1.0e-5;

bool converged(double step, double last, double noise_step = NOISE_STEP) {
  return step <= STEP_FLOOR || (step < noise_step && step > 0.1 * last);
}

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
bool equal_gibbs(FluidStore& fs, double T, double OFFSET, double& DL, double& DV, double& noise,
                 double noise_step = NOISE_STEP) {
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
    if (scale == 1.0 && converged(step, last, noise_step)) {
      noise = step;
      // Two distinct, mechanically stable phases.
      return DL > DV * (1.0 + 1e-9) && DPDD1(fs, T, DL) > 0.0 && DPDD1(fs, T, DV) > 0.0;
    }
    last = scale == 1.0 ? step : HUGE_VAL;
  }
  return false;
}

// Above this fraction of TC the equal-Gibbs states are finished in long
// double (where the form has a long-double sum): below it the double
// solve's rounding scatter stays under 1e-13 in the densities, above it it
// grows to 1e-7 at 1e-6 TC from the critical point.
constexpr double EXTENDED_SOLVE_BOTTOM = 0.998;

// The equal-Gibbs state of equal_gibbs, finished by Newton on the same two
// equations summed in long double from its double-precision solution
// (DL, DV, mol/dm3), with the vapour pressure PV (MPa) in long double too;
// `noise` is the last relative step.  False (the arguments untouched) when
// it does not settle or leaves a stable branch.
bool extended_equal_gibbs(const FluidStore& fs, double T, double OFFSET, double& DL, double& DV, double& PV,
                          double& noise) {
  const Component& c = fs.comp();
  const long double RT = static_cast<long double>(c.R) * T;
  const long double tau = static_cast<long double>(c.TC) / T, offset = OFFSET / RT;
  const ExtendedIsotherm isotherm(fs, tau);
  long double L = DL, V = DV, last = HUGE_VALL;
  for (int i = 0; i < 30; ++i) {
    const ExtendedResidual rl = isotherm.at(L / c.DC), rv = isotherm.at(V / c.DC);
    // Reduced by R T: p = D (1 + A1), g = ln D + A0 + A1, dp/dD = 1 + 2 A1 + A2.
    const long double F1 = L * (1 + rl.A1) - V * (1 + rv.A1) - offset;
    const long double F2 = std::log(L / V) + rl.A0 + rl.A1 - rv.A0 - rv.A1;
    const long double pl = 1 + 2 * rl.A1 + rl.A2, pv = 1 + 2 * rv.A1 + rv.A2;
    if (!(pl > 0 && pv > 0)) return false;
    const long double a = pl, b = -pv, cc = pl / L, d = -pv / V;
    const long double det = a * d - b * cc;
    if (!(std::fabs(det) > 0)) return false;
    const long double dL = -(d * F1 - b * F2) / det, dV = -(a * F2 - cc * F1) / det;
    // The vapour pressure at the state before this step: the step is at
    // most the noise, and the pressure moves by less (D dP/dD < P there).
    const long double P = V * RT * (1 + rv.A1);
    L += dL;
    V += dV;
    if (!(L > V && V > 0 && std::isfinite(L))) return false;
    // Settled: at the rounding floor of long double, no longer shrinking
    // tenfold (its rounding noise, close to the critical point), or
    // shrinking so fast that the error left, about the square of the step
    // over the last one, lies below that floor.
    const long double step = std::max(std::fabs(dL) / L, std::fabs(dV) / V);
    if (step <= 1e-18L || (step < 1e-9L && i > 0 && (step > 0.1L * last || step * step < 1e-22L * last))) {
      DL = static_cast<double>(L);
      DV = static_cast<double>(V);
      PV = static_cast<double>(P);
      noise = static_cast<double>(step);
      return true;
    }
    last = step;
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
// at a nearby temperature guess_T, the start of the iterations, scaled
// towards the critical temperature root_T (K) when that is given.  `noise`
// is the relative rounding noise of the solved densities.
bool solve_state(FluidStore& fs, Regime regime, double T, const SatTState* guess, SatTState& out, double& noise,
                 double guess_T = 0.0, double root_T = 0.0) {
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
  const bool near_critical = root_T > T && T > REFINED_SATURATION_TOP * fs.comp().TC;
  const bool extended = T > EXTENDED_SOLVE_BOTTOM * fs.comp().TC && extended_residual_supported(fs);
  auto from = [&](double DL, double DV) {
    if (!equal_gibbs(fs, T, OFFSET, DL, DV, noise, near_critical ? NEAR_CRITICAL_NOISE_STEP : NOISE_STEP)) {
      return false;
    }
    double PV = 0.0;
    if (!extended || !extended_equal_gibbs(fs, T, OFFSET, DL, DV, PV, noise)) {
      PV = PFNDA(fs, T, DV);  // the well-conditioned side
    }
    out.DL = DL;
    out.DV = DV;
    out.PV = PV;
    out.PL = out.PV + OFFSET;
    return true;
  };
  if (guess != nullptr) {
    // Continued from the state at a nearby temperature: close to the
    // critical point (TROOT, K) the half difference of the densities goes
    // as (TROOT - T)^beta, beta from 0.325 to 0.5; the start takes 0.4.
    double DL = guess->DL, DV = guess->DV;
    if (near_critical && root_T > guess_T && guess_T != T) {
      const double mean = 0.5 * (DL + DV), half = 0.5 * (DL - DV);
      const double f = std::pow((root_T - T) / (root_T - guess_T), 0.4);
      DL = mean + f * half;
      DV = mean - f * half;
    }
    if (from(DL, DV) || from(guess->DL, guess->DV)) return true;
  }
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

double to_x(const SaturationPiece& p, double T) {
  if (p.ROOT) return (p.SLO + p.SHI - 2.0 * std::sqrt(p.TROOT - T)) / (p.SLO - p.SHI);
  return (2.0 * T - p.THI - p.TLO) / (p.THI - p.TLO);
}
double to_T(const SaturationPiece& p, double x) {
  if (p.ROOT) {
    const double root = 0.5 * (p.SLO + p.SHI) - 0.5 * (p.SLO - p.SHI) * x;
    return p.TROOT - root * root;
  }
  return 0.5 * (p.THI + p.TLO) + 0.5 * (p.THI - p.TLO) * x;
}

// The coefficients of to_x: x = -1 at TLO (SLO), +1 at THI (SHI).
void set_map(SaturationPiece& p) {
  if (p.ROOT) {
    p.XSCALE = 2.0 / (p.SLO - p.SHI);
    p.XSHIFT = (p.SLO + p.SHI) / (p.SLO - p.SHI);
  } else {
    p.XSCALE = 2.0 / (p.THI - p.TLO);
    p.XSHIFT = (p.THI + p.TLO) / (p.THI - p.TLO);
  }
}

// Cells of the piece look-up per piece: the cells near the critical
// point, where the pieces crowd geometrically, still hold several each,
// which the step-up passes.
constexpr std::size_t CELLS_PER_PIECE = 4;

void build_cells(SaturationCurves& curves) {
  const auto& v = curves.pieces;
  const std::size_t cells = CELLS_PER_PIECE * v.size();
  const double bottom = curves.TBOTTOM, top = v.back().THI;
  curves.CELL_SCALE = static_cast<double>(cells) / (top - bottom);
  curves.CELL_PIECE.assign(cells, 0);
  std::size_t i = 0;
  for (std::size_t k = 0; k < cells; ++k) {
    const double T = bottom + static_cast<double>(k) / curves.CELL_SCALE;
    while (i + 1 < v.size() && !(T < v[i].THI)) ++i;
    curves.CELL_PIECE[k] = static_cast<std::uint32_t>(i);
  }
}

// The piece that holds T: the first whose top lies above T, the last at
// the top itself.
const SaturationPiece& piece_at(const SaturationCurves& curves, double T) {
  const auto& v = curves.pieces;
  const auto& cells = curves.CELL_PIECE;
  const double at = (T - curves.TBOTTOM) * curves.CELL_SCALE;
  const std::size_t k = at > 0.0 ? std::min(static_cast<std::size_t>(at), cells.size() - 1) : 0;
  std::size_t i = cells[k];
  while (i + 1 < v.size() && !(T < v[i].THI)) ++i;
  return v[i];
}

// ---------------------------------------------------------------------------
// Building

// Within 3e-4 TC of the critical point the last Newton step of a solve
// (its `noise`) understates the scatter of the solved densities between
// neighbouring temperatures, which was measured against a long-double
// solve at up to ten times that step: the series of those pieces are held
// to this many times the largest step of their points.
constexpr double ROOT_NOISE_WEIGHT = 16.0;

// A real equation's saturation line takes 12 to 17 pieces, found in at
// most 32 fits (the shipped fluids), a quarter of this bound.  The line of
// a damaged file that no series follows would be halved towards pieces of
// 1e-7 TC all along it: millions of fits, the load hanging for minutes.
// Past this many fits the series are not built.
constexpr int MAX_FITS = 128;

class Builder {
 public:
  explicit Builder(FluidStore& fs) : fs_(fs) {}

  // Fits [a, b] with one regime, halving until every piece holds; false
  // with failed_at set when a state cannot be solved or a piece gets too
  // short.  With root_T > b the pieces are series in s = sqrt(root_T - T)
  // and halved in s, so that they crowd geometrically towards root_T.
  bool fit(double a, double b, Regime regime, double root_T = 0.0) {
    const Component& c = fs_.comp();
    if (++fits_ > MAX_FITS) {
      failed_at = a;
      too_many_fits = true;
      return false;
    }
    const bool root = root_T > b;
    SaturationPiece p;
    p.TLO = a;
    p.THI = b;
    p.REGIME = regime;
    p.ROOT = root;
    if (root) {
      p.TROOT = root_T;
      p.SLO = std::sqrt(root_T - a);
      p.SHI = std::sqrt(root_T - b);
    }
    set_map(p);
    // The 2N + 1 points of the doubled Chebyshev grid: the even ones fit,
    // the odd ones (halfway in angle) check.  Each is solved in rising T
    // from its solved neighbour below.
    auto node_T = [&](int j) {
      if (j == 0) return b;
      if (j == 2 * N) return a;
      return to_T(p, std::cos(std::numbers::pi * j / (2 * N)));
    };
    std::array<SatTState, 2 * N + 1> s{};
    std::array<double, 2 * N + 1> node_noise{};
    double noise = 0.0;
    auto solve_point = [&](int j, const SatTState* below, double T_below) {
      const double T = node_T(j);
      const bool near = below != nullptr && std::fabs(T - T_below) < 0.02 * c.TC;
      double point_noise = 0.0;
      if (!solve_state(fs_, regime, T, near ? below : nullptr, s[j], point_noise, T_below, root_T_)) {
        failed_at = T;
        return false;
      }
      noise = std::max(noise, point_noise);
      node_noise[static_cast<std::size_t>(j)] = point_noise;
      return true;
    };
    for (int j = 2 * N; j >= 0; j -= 2) {
      const bool first = j == 2 * N;
      if (!solve_point(j, first ? (have_last_ ? &last_ : nullptr) : &s[j + 2], first ? last_T_ : node_T(j + 2))) {
        return false;
      }
    }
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
    const double noise_weight = root ? ROOT_NOISE_WEIGHT : 4.0;
    // Last coefficients a thousand times the tolerance: the series cannot
    // hold, no need to solve the check points.
    for (const SeriesCoefficients* q : {&p.LNPL, &p.LNPV, &p.LNDL, &p.LNDV}) {
      if (std::fabs((*q)[N]) + std::fabs((*q)[N - 1]) > 1e3 * (SATURATION_SERIES_TOLERANCE + noise_weight * noise)) {
        holds = false;
      }
    }
    for (int j = 2 * N - 1; j >= 1 && holds; j -= 2) {
      if (!solve_point(j, &s[j + 1], node_T(j + 1))) return false;
    }
    // Each check point is held to the noise of its own state and of its
    // two neighbours (the noise grows by orders towards the critical point).
    for (int j = 1; j < 2 * N && holds; j += 2) {
      const auto u = static_cast<std::size_t>(j);
      const double local = root ? std::max({node_noise[u - 1], node_noise[u], node_noise[u + 1]}) : noise;
      const double tolerance = SATURATION_SERIES_TOLERANCE + noise_weight * local;
      const double x = std::cos(std::numbers::pi * j / (2 * N));
      const double misfit = std::max({off(clenshaw(p.LNPL, x), s[j].PL), off(clenshaw(p.LNPV, x), s[j].PV),
                                      off(clenshaw(p.LNDL, x), s[j].DL), off(clenshaw(p.LNDV, x), s[j].DV)});
      holds = misfit <= tolerance;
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
    const double m = root ? to_T(p, 0.0) : 0.5 * (a + b);
    return fit(a, m, regime, root_T) && fit(m, b, regime, root_T);
  }

  // The critical temperature (K) the continued starts are scaled towards.
  void set_critical_temperature(double T) { root_T_ = T; }

  std::vector<SaturationPiece> pieces;
  double failed_at = 0.0;
  bool too_many_fits = false;  // failed at MAX_FITS, not for want of a state

 private:
  static double off(double series, double value) { return std::fabs(series - std::log(value)); }

  FluidStore& fs_;
  double root_T_ = 0.0;
  int fits_ = 0;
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

// The reduced conditions of the critical point at (tau, delta):
// (dP/dD) / (R T) = 1 + 2 A1 + A2 and D (d2P/dD2) / (R T) = 2 A1 + 4 A2 + A3,
// with A_n = delta^n d^n(alpha_r)/d delta^n.
std::array<double, 2> critical_conditions(FluidStore& fs, double tau, double delta) {
  const double A1 = FUNDEQ(fs, 1, 0, 1, tau, delta), A2 = FUNDEQ(fs, 1, 0, 2, tau, delta);
  const double A3 = FUNDEQ(fs, 1, 0, 3, tau, delta);
  return {1.0 + 2.0 * A1 + A2, 2.0 * A1 + 4.0 * A2 + A3};
}

// Within this the reduced conditions of the critical point count as met.
constexpr double CRITICAL_CONDITIONS_MET = 1.0e-9;

// True when the equation's critical point is the file's by construction:
// its non-analytic terms (GAM 1001) are centred at tau = delta = 1, where
// they are singular (their second and third delta derivatives have no
// limit there, so a Newton on the conditions around the point cannot
// converge), and the equation was fitted to have its critical point
// there; the conditions must hold at (1, 1) to be taken so.
bool critical_point_by_construction(FluidStore& fs) {
  const Component& c = fs.comp();
  if (c.IEOS != 3) return false;
  bool non_analytic = false;
  for (int k = 0; k < c.NTERM; ++k) non_analytic = non_analytic || c.GAM[k] == 1001.0;
  if (!non_analytic) return false;
  const std::array<double, 2> f = critical_conditions(fs, 1.0, 1.0);
  return fs.IERR == 0 && std::fabs(f[0]) <= CRITICAL_CONDITIONS_MET && std::fabs(f[1]) <= CRITICAL_CONDITIONS_MET;
}

// Distance (relative in temperature) within which the equation's own
// critical point is taken for the file's: the pieces then close in on the
// equation's critical temperature.  A point further off belongs to an
// equation that does not describe the file's critical point.
constexpr double CRITICAL_POINT_MATCH = 1.0e-3;

// The pieces above REFINED_SATURATION_TOP * TC end this far below the
// lower of TC and the equation's critical temperature: closer to it the
// double-precision solve scatters by more than 1e-8.
constexpr double JOIN_DISTANCE = 1.0e-6;

// The closing interval from the top of the pieces to TC: u = 1 at TJOIN,
// 0 at TC exactly.
double closing_fraction(const Component& c, const SaturationJoin& j, double T) {
  return std::max(0.0, (c.TC - T) / (c.TC - j.TJOIN));
}

}  // namespace

EquationCriticalPoint equation_critical_point(FluidStore& fs) {
  QuietSolves quiet(fs);
  const Component& c = fs.comp();
  EquationCriticalPoint out;
  if (fs.IDEAL) return out;
  if (critical_point_by_construction(fs)) {
    out.FOUND = true;
    out.T = c.TC;
    out.D = c.DC;
    out.P = PFNDA(fs, out.T, out.D);
    return out;
  }
  // Newton in (tau, delta) from the file's critical point, the Jacobian by
  // forward differences; the conditions are regular there (the first one
  // linear in tau, the second in delta).
  double tau = 1.0, delta = 1.0, last = HUGE_VAL;
  constexpr double H = 1.0e-7;
  for (int i = 0; i < 40; ++i) {
    const std::array<double, 2> f = critical_conditions(fs, tau, delta);
    const std::array<double, 2> ft = critical_conditions(fs, tau + H, delta);
    const std::array<double, 2> fd = critical_conditions(fs, tau, delta + H);
    const double a = (ft[0] - f[0]) / H, b = (fd[0] - f[0]) / H;
    const double cc = (ft[1] - f[1]) / H, d = (fd[1] - f[1]) / H;
    const double det = a * d - b * cc;
    if (!(std::fabs(det) > 0.0) || fs.IERR != 0) return out;
    const double dtau = -(d * f[0] - b * f[1]) / det, ddelta = -(a * f[1] - cc * f[0]) / det;
    tau += dtau;
    delta += ddelta;
    if (!(tau > 0.5 && tau < 2.0 && delta > 0.2 && delta < 5.0)) return out;
    const double step = std::max(std::fabs(dtau), std::fabs(ddelta));
    if (step <= 1e-15 || (step < 1e-10 && step > 0.1 * last)) {
      out.FOUND = true;
      break;
    }
    last = step;
  }
  if (!out.FOUND) return out;
  out.T = c.TC / tau;
  out.D = c.DC * delta;
  out.P = PFNDA(fs, out.T, out.D);
  return out;
}

void build_saturation_expansions(FluidStore& fs) {
  Component& c = fs.comp();
  c.saturation_curves.reset();
  if (!expansions_possible(fs)) return;
  // Where the state is one of equal Gibbs energies just below TC it ends
  // at the equation's own critical point, close to the file's; the
  // ancillary pressures of the other regimes end at TC.
  const bool equal_gibbs_top = regime_at(c, REFINED_SATURATION_TOP * c.TC) == EQUAL_GIBBS;
  const EquationCriticalPoint own = equal_gibbs_top ? equation_critical_point(fs) : EquationCriticalPoint{};
  QuietSolves quiet(fs);
  const double root_T =
      own.FOUND && std::fabs(own.T / c.TC - 1.0) <= CRITICAL_POINT_MATCH ? own.T : c.TC;
  const double bottom = c.TTRP, refined = REFINED_SATURATION_TOP * c.TC;
  const double join = std::min(c.TC, root_T) * (1.0 - JOIN_DISTANCE);
  std::vector<double> t = regime_boundaries(c, bottom, refined);
  Builder builder(fs);
  builder.set_critical_temperature(root_T);
  bool one_regime = true;
  auto fail = [&] {
    const std::string name(c.FLNAME.view().substr(0, 8));
    const char* why = builder.too_many_fits ? " NOT BUILT: TOO MANY PIECES AT" : " NOT BUILT: NO SATURATION STATE AT";
    fs.message(" *** SATURATION SERIES FOR " + name + why + edit_F(builder.failed_at, 12, 6) +
                   " K; SATURATION IS ITERATED ***",
               Echo::ConsoleOnly);
  };
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    const Regime regime = regime_at(c, 0.5 * (t[i] + t[i + 1]));
    if (i > 0 && regime != regime_at(c, 0.5 * (t[0] + t[1]))) one_regime = false;
    if (!builder.fit(t[i], t[i + 1], regime)) return fail();
  }
  // Above REFINED_SATURATION_TOP * TC the pieces are series in
  // sqrt(root_T - T), in which the densities of an analytic equation have
  // no singularity at its critical point.
  if (join > refined && !builder.fit(refined, join, regime_at(c, refined), root_T)) return fail();
  SaturationCurves& curves = c.saturation_curves;
  curves.pieces = std::move(builder.pieces);
  curves.KEY = key_of(c);
  curves.TBOTTOM = bottom;
  curves.TTOP = c.TC;
  {
    // The state at the top of the pieces, where the closing interval starts.
    const SaturationPiece& p = curves.pieces.back();
    SaturationJoin& j = curves.JOIN;
    j.TJOIN = p.THI;
    j.PL = std::exp(clenshaw(p.LNPL, 1.0));
    j.PV = std::exp(clenshaw(p.LNPV, 1.0));
    j.DL = std::exp(clenshaw(p.LNDL, 1.0));
    j.DV = std::exp(clenshaw(p.LNDV, 1.0));
    if (p.REGIME != EQUAL_GIBBS) {
      P2PEQ(fs, 1, j.TJOIN, j.PL);
      P2PEQ(fs, 2, j.TJOIN, j.PV);
    }
  }
  build_cells(curves);
  curves.ONE_REGIME = one_regime;
  curves.ONE_PRESSURE = true;
  for (const SaturationPiece& p : curves.pieces) {
    if (p.LNPL != p.LNPV) curves.ONE_PRESSURE = false;
  }
  curves.BUILT = true;
}

namespace {

// The closing interval from TJOIN to TC: the pressures straight in T to PC
// (for ancillary pressures those themselves), the densities as the square
// root of TC - T to DC, so that at TC they are PC and DC exactly.
SatTState closing_state(FluidStore& fs, double T) {
  const Component& c = fs.comp();
  const SaturationJoin& j = c.saturation_curves.JOIN;
  const double u = closing_fraction(c, j, T), root = std::sqrt(u);
  SatTState s;
  if (c.saturation_curves.pieces.back().REGIME == EQUAL_GIBBS) {
    s.PL = c.PC + (j.PL - c.PC) * u;
    s.PV = c.PC + (j.PV - c.PC) * u;
  } else {
    P2PEQ(fs, 1, T, s.PL);
    P2PEQ(fs, 2, T, s.PV);
  }
  s.DL = c.DC + (j.DL - c.DC) * root;
  s.DV = c.DC + (j.DV - c.DC) * root;
  return s;
}

}  // namespace

bool saturation_expansions_apply(const FluidStore& fs) {
  const Component& c = fs.comp();
  const SaturationCurves& curves = c.saturation_curves;
  // The states do not depend on DMAX while there is a liquid range, nor on
  // TSATUP while it lies below the series.
  return curves.BUILT && !fs.IDEAL && curves.KEY == key_of(c) && c.DMAX >= c.DC && c.TSATUP <= curves.TBOTTOM;
}

SatTState saturation_from_expansions(FluidStore& fs, double T) {
  const Component& c = fs.comp();
  const SaturationCurves& curves = c.saturation_curves;
  if (T > curves.JOIN.TJOIN) return closing_state(fs, T);
  const SaturationPiece& p = piece_at(curves, T);
  const double x = to_x(p, T);
  // Every value from its series, the ancillary pressures (and an ancillary
  // liquid density) too: their series hold them to 1e-12 as they hold the
  // solved values.
  SatTState s;
  s.PV = std::exp(clenshaw(p.LNPV, x));
  s.PL = curves.ONE_PRESSURE ? s.PV : std::exp(clenshaw(p.LNPL, x));
  s.DL = std::exp(clenshaw(p.LNDL, x));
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

bool saturation_at_pressure_from_expansions(const Component& c, double P, SatPState& out) {
  const SaturationCurves& curves = c.saturation_curves;
  if (!(P > 0.0)) return false;
  const SaturationJoin& j = curves.JOIN;
  if (curves.ONE_PRESSURE && P > j.PV && P <= c.PC && c.PC > j.PV) {
    // In the closing interval, where the pressure is straight in T.
    const double u = (c.PC - P) / (c.PC - j.PV), root = std::sqrt(u);
    out.TL = out.TV = c.TC - u * (c.TC - j.TJOIN);
    out.DL = c.DC + (j.DL - c.DC) * root;
    out.DV = c.DC + (j.DV - c.DC) * root;
    return true;
  }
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
  const Component& c = fs.comp();
  const Regime regime = regime_at(c, T);
  const double refined = REFINED_SATURATION_TOP * c.TC;
  const EquationCriticalPoint own = T > refined && regime == EQUAL_GIBBS ? equation_critical_point(fs) : EquationCriticalPoint{};
  QuietSolves quiet(fs);
  double rounding = 0.0;
  if (!own.FOUND || !(own.T > T)) {
    const bool solved = solve_state(fs, regime, T, nullptr, out, rounding);
    if (noise != nullptr) *noise = rounding;
    return solved;
  }
  // Close to the critical point (own.T) the ancillary start need not lie
  // in reach of the solution: the state is continued from
  // REFINED_SATURATION_TOP * TC, the distance to own.T shrinking tenfold a
  // step.
  double T_from = std::min(refined, T);
  SatTState from;
  if (!solve_state(fs, regime, T_from, nullptr, from, rounding)) return false;
  while (T_from < T) {
    const double next = std::min(T, own.T - 0.1 * (own.T - T_from));
    if (!solve_state(fs, regime, next, &from, out, rounding, T_from, own.T)) return false;
    from = out;
    T_from = next;
  }
  out = from;
  if (noise != nullptr) *noise = rounding;
  return true;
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
