#include "state/point_solver.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "eos/properties.hpp"
#include "phase/density_solver.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/newton_flash.hpp"
#include "phase/root_finder.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_expansion.hpp"
#include "phase/saturation_inverse.hpp"
#include "phase/temperature_solver.hpp"
#include "state/limit_check.hpp"

namespace norvante {

namespace {

PointResult rejected(std::string_view message, Refusal why = Refusal::NO_STATE) {
  PointResult r;
  r.message = message;
  r.refusal = why;
  return r;
}

// Why the limit check refused a state.
Refusal refusal_of(LimitVerdict verdict) {
  switch (verdict) {
    case LimitVerdict::SOLID: return Refusal::SOLID;
    case LimitVerdict::TWO_PHASE: return Refusal::TWO_PHASE;
    case LimitVerdict::ABOVE_PRESSURE_RANGE: return Refusal::ABOVE_PRESSURE_RANGE;
    case LimitVerdict::ABOVE_DENSITY_RANGE: return Refusal::ABOVE_DENSITY_RANGE;
    case LimitVerdict::INSIDE:
    case LimitVerdict::OUT_OF_RANGE: break;
  }
  return Refusal::NO_STATE;
}

// A single state through the limit check, or the rejection with the
// check's reason.
PointResult checked(FluidStore& fs, double T, double D, double P, std::string_view message) {
  const LimitCheck c = check_limits(fs, T, D, P);
  if (c.verdict != LimitVerdict::INSIDE) return rejected(message, refusal_of(c.verdict));
  PointResult r;
  r.kind = PointKind::SINGLE;
  r.single = {c.state.T, c.state.D, c.state.P};
  return r;
}

// The rejection of a failed search after a rejected candidate state: the
// candidate's reason (a solid state stays solid).
PointResult rejected_as(const PointResult& candidate, std::string_view message) {
  return rejected(message, candidate.kind == PointKind::REJECTED ? candidate.refusal : Refusal::NO_STATE);
}

// The saturated states at T (SATT has run): the liquid at PL, the vapour at
// PV; a mixture of quality x when `mixture` asks for one and the fluid has
// one (PL = PV).  Refused when the calculation found no state.
PointResult saturated_at_t(double T, const SatTState& sat, bool mixture, double x) {
  if (!saturation_found(sat)) return rejected(NO_SATURATION_FOUND);
  PointResult r;
  r.kind = PointKind::SATURATED;
  r.liquid = {T, sat.DL, sat.PL};
  r.vapor = {T, sat.DV, sat.PV};
  r.has_mixture = mixture && sat.PL == sat.PV;
  r.mixture_unavailable = mixture && !r.has_mixture;
  r.quality = x;
  return r;
}

// The saturated states at P (SATP has run): the liquid at TL, the vapour at
// TV, as at T.
PointResult saturated_at_p(double P, const SatPState& sat, bool mixture, double x) {
  if (!saturation_found(sat)) return rejected(NO_SATURATION_FOUND);
  PointResult r;
  r.kind = PointKind::SATURATED;
  r.liquid = {sat.TL, sat.DL, P};
  r.vapor = {sat.TV, sat.DV, P};
  r.has_mixture = mixture && sat.TL == sat.TV;
  r.mixture_unavailable = mixture && !r.has_mixture;
  r.quality = x;
  return r;
}

// Vapour fraction of the density D between the saturated densities: on the
// volumes.
double quality_of_density(double D, double DL, double DV) { return (1.0 / D - 1.0 / DL) / (1.0 / DV - 1.0 / DL); }

// Vapour fraction of a value V between its saturated liquid and vapour
// values.
double quality_between(double V, double VL, double VV) { return (V - VL) / (VV - VL); }

enum class ByValue { DENSITY, ENTHALPY, ENTROPY };

// The saturated liquid and vapour values of the enthalpy or the entropy
// that SATT or SATP has left in the saturation block.
double saturated_liquid_value(const FluidStore& fs, ByValue by) {
  return by == ByValue::ENTHALPY ? fs.HSATL : fs.SSATL;
}
double saturated_vapour_value(const FluidStore& fs, ByValue by) {
  return by == ByValue::ENTHALPY ? fs.HSATV : fs.SSATV;
}

// The vapour fraction of the value V (a density, an enthalpy or an
// entropy) between its saturated liquid and vapour values, the saturated
// densities being DL and DV; none when V lies outside them.
std::optional<double> quality_of(const FluidStore& fs, double DL, double DV, double V, ByValue by) {
  if (by == ByValue::DENSITY) {
    if (!(DV <= V && V <= DL)) return std::nullopt;
    return quality_of_density(V, DL, DV);
  }
  const double VL = saturated_liquid_value(fs, by), VV = saturated_vapour_value(fs, by);
  if (!(VL <= V && V <= VV)) return std::nullopt;
  return quality_between(V, VL, VV);
}

// The two-phase state at P holding the value V, or nothing (kind REJECTED,
// no message) when V lies outside the two saturated values.
PointResult two_phase_at_p(FluidStore& fs, double P, double V, ByValue by) {
  const SatPState sat = SATP(fs, 0, P);
  const std::optional<double> x = quality_of(fs, sat.DL, sat.DV, V, by);
  return x ? saturated_at_p(P, sat, true, *x) : PointResult{};
}

// The same at T.
PointResult two_phase_at_t(FluidStore& fs, double T, double V, ByValue by) {
  const SatTState sat = SATT(fs, 0, T);
  const std::optional<double> x = quality_of(fs, sat.DL, sat.DV, V, by);
  return x ? saturated_at_t(T, sat, true, *x) : PointResult{};
}

bool found(const PointResult& r) { return r.kind != PointKind::REJECTED; }

// Whether a pressure (MPa) lies on the saturation line, where SATP has a
// state: from the triple-point pressure of both the dew and the bubble
// line (the triple point is a saturation state) to below the critical
// pressure.  Outside, a two-phase check asks no saturation routine, whose
// refusal would reach the user as a message.
bool on_saturation_pressures(const Component& c, double P) { return P >= c.PVTMIN && P >= c.PLTMIN && P < c.PC; }

// The same for a temperature (K) and SATT: from the triple point to below
// the critical temperature.
bool on_saturation_temperatures(const Component& c, double T) { return T >= c.TTRP && T < c.TC; }

// Whether a state found by a search has the sought enthalpy or entropy X
// (J/mol, J/(mol K)): a search whose function values stalled returns its
// last point, which need not be a root (the vapour isobar just below the
// saturation pressure at TMIN, where the density solve fails, gave
// nitrogen's saturated vapour, S = 163.55, for S = 100).  The searches
// solve to 5e-10 of X; a thousand times that is still far from any
// stalled point.
bool has_value(FluidStore& fs, double T, double D, double X, ByValue by) {
  constexpr double MEETS = 1.0e-6;
  const double V = by == ByValue::ENTHALPY ? HFNDA(fs, T, D) : SFNDA(fs, T, D);
  return std::fabs(V - X) <= MEETS * std::max(1.0, std::fabs(X));
}

// Pressure with an enthalpy or an entropy, by the bracketing searches.
PointResult solve_p_with_search(FluidStore& fs, double P, double X, ByValue by) {
  const Component& c = fs.comp();
  const std::string_view message = by == ByValue::ENTHALPY ? ENTHALPY_OUT : ENTROPY_OUT;
  const TemperatureDensity td = quietly(fs, [&] {
    return by == ByValue::ENTHALPY ? DTOFHP(fs, P, X) : DTOFPS(fs, X, P);
  });
  if (td.D != 0 && has_value(fs, td.T, td.D, X, by)) return checked(fs, td.T, td.D, P, message);
  if (!fs.IDEAL && on_saturation_pressures(c, P)) {
    if (PointResult r = two_phase_at_p(fs, P, X, by); found(r)) return r;
  }
  return rejected(message);
}

// A state of the Newton iterations when the limit check finds it a valid
// single-phase state; else nothing (kind REJECTED, no message), and the
// caller's search decides, with its own words for a rejection.  A state
// solved on one side of the saturation line (`outside_dome`) needs no
// saturation calculation to tell that it is no two-phase state.
PointResult inside_only(FluidStore& fs, double T, double D, double P, bool outside_dome) {
  if (D <= 0.0) return {};
  const LimitCheck c = outside_dome ? check_limits_outside_dome(fs, T, D, P) : check_limits(fs, T, D, P);
  if (c.verdict != LimitVerdict::INSIDE) return {};
  PointResult r;
  r.kind = PointKind::SINGLE;
  r.single = {c.state.T, c.state.D, c.state.P};
  return r;
}

// A start for the vapour's density at (T, P) below the saturation
// pressure PV: the saturated vapour's compressibility factor Z read as a
// second virial coefficient, Z = 1 + b D, solved at P (exact at PV and
// for an ideal gas; 1 + 4 b P/(R T) >= 1 + 4 (Z - 1) Z >= 0).
double vapour_start(const Component& c, double T, double P, const SatTState& sat) {
  const double ideal = P / (c.R * T);  // mol/dm3
  const double b = (sat.PV / (sat.DV * c.R * T) - 1.0) / sat.DV;
  return 2.0 * ideal / (1.0 + std::sqrt(std::fmax(1.0 + 4.0 * b * ideal, 0.0)));
}

// The single-phase density at (T, P) by Newton, the phase from the
// saturation at T: the liquid above the saturation pressure, from the
// saturated liquid; the vapour below it, from the saturated vapour's
// virial start; above TC from the ideal gas.  0 where the iteration fails or the phase is not clear-cut; `sat`
// receives the saturation at T where it was computed.
double density_by_newton_at(FluidStore& fs, double P, double T, SatTState& sat, bool& saturated) {
  const Component& c = fs.comp();
  saturated = false;
  if (T >= c.TC) return density_by_newton(fs, T, P, std::fmin(P / (c.R * T), c.DMAX), 0.0, c.DMAX, false);
  if (!on_saturation_temperatures(c, T)) return 0.0;
  // The pressures and densities alone: a single state needs no caloric
  // values of the saturated phases.
  sat = saturation_at_temperature(fs, T);
  saturated = true;
  if (fs.IERR != 0 || sat.DL <= 0.0 || sat.DV <= 0.0) return 0.0;
  if (P > sat.PL) return density_by_newton(fs, T, P, sat.DL, sat.DL, c.DMAX, false);
  if (P < sat.PV) return density_by_newton(fs, T, P, vapour_start(c, T, P, sat), 0.0, sat.DV, true);
  return 0.0;
}

// The Newton flash at (P, X), X an enthalpy or an entropy: below PC the
// two-phase test on the saturated values at P first, then Newton in (T, D)
// from the saturated phase on X's side, kept on that side; above PC from
// the isobar's state at TC; below the triple-point pressure from the
// vapour at TMIN.  Nothing (kind REJECTED, no message) where it does not
// settle the state.
PointResult solve_p_with_newton(FluidStore& fs, double P, double X, ByValue by) {
  const Component& c = fs.comp();
  // The ideal gas, and a fluid whose range ends in the liquid, keep the
  // searches' rules.
  if (fs.IDEAL || c.DMAX < c.DC) return {};
  const Caloric caloric = by == ByValue::ENTHALPY ? Caloric::ENTHALPY : Caloric::ENTROPY;
  FlashBox box{c.TMIN, c.TMAX, 0.0, c.DMAX};
  double T0 = 0.0, D0 = 0.0;
  if (P < c.PVTMIN) {
    // Vapour over the whole range, less dense than the saturated vapour at
    // TMIN (which keeps the iteration off the liquid branch).
    box.DHI = c.DVTMIN;
    T0 = c.TMIN;
    D0 = std::fmin(P / (c.R * T0), 0.5 * c.DVTMIN);
  } else if (P < c.PC) {
    if (P < c.PLTMIN) return {};  // between distinct bubble and dew lines
    const SatPState sat = SATP(fs, 0, P);
    if (fs.IERR != 0 || sat.DL <= 0.0 || sat.DV <= 0.0 || sat.DL > c.DMAX) return {};
    if (const std::optional<double> x = quality_of(fs, sat.DL, sat.DV, X, by)) {
      return saturated_at_p(P, sat, true, *x);
    }
    if (X > saturated_vapour_value(fs, by)) {
      box.TLO = sat.TV;
      box.DHI = sat.DV;
      T0 = sat.TV;
      D0 = sat.DV;
    } else {
      box.THI = sat.TL;
      box.DLO = sat.DL;
      T0 = sat.TL;
      D0 = sat.DL;
    }
  } else {
    // At TC the isobar lies above DC; the density iteration starts denser,
    // where the isotherm is no longer flat.  So high a pressure that it
    // lies beyond DMAX there starts from the dense end of the range.
    T0 = c.TC;
    D0 = density_by_newton(fs, T0, P, std::fmin(2.0 * c.DC, 0.5 * (c.DC + c.DMAX)), c.DC, c.DMAX, false);
    if (D0 <= 0.0) D0 = 0.95 * c.DMAX;
  }
  const FlashState s = state_by_newton(fs, caloric, P, X, T0, D0, box);
  if (!s.converged) return {};
  // Below PC the state lies on the side of the saturation line where it
  // started: a vapour hotter than TV no denser than DV, a liquid colder
  // than TL no less dense than DL, both with dP/dD > 0.
  const bool one_side = P >= c.PVTMIN && P < c.PC;
  return inside_only(fs, s.T, s.D, P, one_side);
}

// Pressure with an enthalpy or an entropy: Newton, the searches where it
// does not settle the state.
PointResult solve_p_with(FluidStore& fs, double P, double X, ByValue by) {
  if (PointResult r = solve_p_with_newton(fs, P, X, by); found(r)) return r;
  return solve_p_with_search(fs, P, X, by);
}

// The two-phase state of density D holding the enthalpy or entropy X, or
// nothing (kind REJECTED, no message).  It is the saturation temperature at
// which the quality from the density equals the quality from X.  The
// difference of the two, multiplied by XV - XL so that it stays finite
// toward TC, is the mixture's value at density D less X,
//   g(T) = XL + (1/D - 1/DL) (XV - XL) / (1/DV - 1/DL) - X,
// and along an isochore inside the dome the mixture's enthalpy and entropy
// rise with temperature, so g has at most one root.  The isochore lies
// inside the dome from TMIN up to the temperature TS at which D is a
// saturated density (SATD), which brackets the search: at TS g is the
// saturated phase's value less X, at TMIN the lowest mixture's of this
// density less X.  A value outside the two has no sign change and no state.
PointResult two_phase_at_d(FluidStore& fs, double D, double X, ByValue by) {
  const Component& c = fs.comp();
  if (fs.IDEAL || !(c.DVTMIN < D && D < c.DLTMIN)) return {};
  const double TS = quietly(fs, [&] { return SATD(fs, 0, D).T; });
  if (fs.IERR != 0 || TS <= c.TMIN) return {};
  auto mixture_excess = [&](double T) {  // J/mol or J/(mol K)
    const SatTState sat = SATT(fs, 0, T);
    const double XL = saturated_liquid_value(fs, by), XV = saturated_vapour_value(fs, by);
    const double span = 1.0 / sat.DV - 1.0 / sat.DL;
    if (span == 0.0) return XL - X;  // the critical state itself
    return XL + (1.0 / D - 1.0 / sat.DL) * (XV - XL) / span - X;
  };
  const double TOL = 1.0e-12 * std::max(1.0, std::fabs(X));
  const auto search = [&](double lo, double hi) {
    return quietly(fs, [&] { return safeguarded_root(fs, mixture_excess, lo, hi, TOL); });
  };
  // Close to TC the saturation line is the ancillary equations' and need
  // not join the refined one smoothly, nor SATD find D on it (it may then
  // answer TC): the search keeps to the refined line where the root lies
  // there, and goes beyond it only when it must.
  const double refined_top = std::min(TS, REFINED_SATURATION_TOP * c.TC);
  double T = search(c.TMIN, refined_top);
  if (fs.IERR == 1 && TS > refined_top) T = search(refined_top, TS);
  if (fs.IERR != 0) {
    fs.IERR = 0;
    return {};
  }
  const SatTState sat = SATT(fs, 0, T);
  if (sat.DL == sat.DV) return {};
  // A root where D is no longer between the saturated densities belongs to
  // no state (near TC the saturation line of SATT is not smooth).
  const double x = quality_of_density(D, sat.DL, sat.DV);
  constexpr double SLACK = 1.0e-9;
  if (!(x >= -SLACK && x <= 1.0 + SLACK)) return {};
  return saturated_at_t(T, sat, true, std::clamp(x, 0.0, 1.0));
}

// Density with an enthalpy or an entropy by the temperature search: the
// single-phase state, or inside the two-phase dome the saturated states
// with the mixture.
PointResult solve_d_with_search(FluidStore& fs, double D, double X, ByValue by) {
  const std::string_view message = by == ByValue::ENTHALPY ? ENTHALPY_OUT : ENTROPY_OUT;
  const double T = quietly(fs, [&] { return by == ByValue::ENTHALPY ? TOFDH(fs, X, D) : TOFDS(fs, X, D); });
  PointResult candidate;
  if (T != 0 && has_value(fs, T, D, X, by)) {
    // A state on the saturation line may come back from the limit check as
    // inside the dome by the last digit of its density: then it is the
    // saturated state of the two-phase search.
    candidate = checked(fs, T, D, 0, message);
    if (found(candidate)) return candidate;
  }
  if (PointResult r = two_phase_at_d(fs, D, X, by); found(r)) return r;
  return rejected_as(candidate, message);
}

// How far (relative) a density must lie outside the saturated densities at
// a temperature for the state to be a single phase beyond doubt.  The
// temperature search decides at the saturation temperature of the density
// (SATD, solved to about 1e-6 K) and accepts roots 5e-6 K inside the dome;
// a state closer to the saturation line than this is left to it.
constexpr double CLEAR_OF_DOME = 1.0e-6;

// Density with an enthalpy or an entropy by Newton along the isochore from
// TC, within the temperature range.  The searched state is the same where
// it lies clear of the dome: along an isochore the enthalpy and entropy
// rise with temperature, so a root above the saturation temperature of D
// is one of the single phase, and the search, which looks above that
// temperature, has it too.  The state is clear of the dome at its
// temperature when D lies outside the saturated densities there by
// CLEAR_OF_DOME; nearer the saturation line, inside the dome, or where the
// iteration fails, nothing (kind REJECTED, no message) and the search
// decides.
PointResult solve_d_with_newton(FluidStore& fs, double D, double X, ByValue by) {
  const Component& c = fs.comp();
  // The ideal gas, and a fluid whose range ends in the liquid, keep the
  // search's rules.
  if (fs.IDEAL || c.DMAX < c.DC) return {};
  const Caloric caloric = by == ByValue::ENTHALPY ? Caloric::ENTHALPY : Caloric::ENTROPY;
  const double T0 = std::clamp(c.TC, c.TMIN, c.TMAX);
  const double T = temperature_on_isochore_by_newton(fs, caloric, D, X, T0, c.TMIN, c.TMAX);
  if (T <= 0.0) return {};
  // An isochore between the saturated densities of the triple point meets
  // the saturation line below TC.
  const bool meets_dome = c.DVTMIN < D && D < c.DLTMIN;
  if (!meets_dome || T >= c.TC) return inside_only(fs, T, D, 0.0, false);
  if (!on_saturation_temperatures(c, T)) return {};
  const SatTState sat = saturation_at_temperature(fs, T);
  if (fs.IERR != 0 || sat.DL <= 0.0 || sat.DV <= 0.0) return {};
  const bool clear = D < sat.DV * (1.0 - CLEAR_OF_DOME) || D > sat.DL * (1.0 + CLEAR_OF_DOME);
  return clear ? inside_only(fs, T, D, 0.0, true) : PointResult{};
}

// Whether SATT takes the saturated liquid's caloric values from
// Clausius-Clapeyron at T (the liquid beyond the equation's range), as it
// stores them; then the saturated entropy is not the equation's at DL.
bool liquid_block_from_clap(const Component& c, double T, const SatTState& sat) {
  return sat.DL - c.DMAX > 5.0e-10 || (T < c.TSATUP && sat.DL > c.DC);
}

// Temperature with an entropy by Newton in ln D: below TC the phase from
// the saturated entropies at T, each branch from its saturated density
// (whose state the entropy has just been evaluated at) and kept on its
// side of the saturation line, the two-phase states from the saturation at
// T; above TC from DC over the whole density range.  Nothing (kind
// REJECTED, no message) where it does not settle the state.
PointResult solve_ts_with_newton(FluidStore& fs, double T, double S) {
  const Component& c = fs.comp();
  if (fs.IDEAL || c.DMAX < c.DC) return {};
  if (T >= c.TC) {
    const double D = density_at_entropy_by_newton(fs, T, S, c.DC, 0.0, c.DMAX, false, false);
    return inside_only(fs, T, D, 0.0, false);
  }
  if (!on_saturation_temperatures(c, T)) return {};
  const SatTState sat = saturation_at_temperature(fs, T);
  if (fs.IERR != 0 || sat.DL <= 0.0 || sat.DV <= 0.0 || liquid_block_from_clap(c, T, sat)) return {};
  // The saturated entropies as SATT stores them, SFNDA at each density.
  const double SV = SFNDA(fs, T, sat.DV);
  if (S > SV) {
    const double D = density_at_entropy_by_newton(fs, T, S, sat.DV, 0.0, sat.DV, false, true);
    return inside_only(fs, T, D, 0.0, true);
  }
  const double SL = SFNDA(fs, T, sat.DL);
  if (S < SL) {
    const double D = density_at_entropy_by_newton(fs, T, S, sat.DL, sat.DL, c.DMAX, true, false);
    return inside_only(fs, T, D, 0.0, true);
  }
  return two_phase_at_t(fs, T, S, ByValue::ENTROPY);
}

// A closed range of one input, internal units.
struct Range {
  double lower = 0, upper = 0;
};

// Inside the range; a value that is not a number lies outside.
bool inside(const Range& range, double value) { return range.lower <= value && value <= range.upper; }

PointResult out_of_range(std::string_view message, int which, const Range& range) {
  PointResult r = rejected(message, Refusal::INPUT_RANGE);
  r.refused_input = which;
  r.lower = range.lower;
  r.upper = range.upper;
  return r;
}

constexpr Range QUALITY_RANGE{0.0, 1.0};

// A saturation temperature: from TMIN to TC within the range, and below
// the top of a saturation line that the range cuts off in the liquid.
Range saturation_temperature_range(const Component& c) {
  const double top = c.DMAX < c.DC ? c.TSATUP : c.TC;
  return {c.TMIN, std::min({c.TC, c.TMAX, top})};
}

// The same for a saturation pressure, from the triple point's vapour.
Range saturation_pressure_range(const Component& c) {
  const double top = c.DMAX < c.DC ? c.PSATUP : c.PC;
  return {c.PVTMIN, std::min({c.PC, c.PMAX, top})};
}

// A saturated density: between the saturated densities at the triple
// point, below DMAX.
Range saturation_density_range(const Component& c) { return {c.DVTMIN, std::min(c.DLTMIN, c.DMAX)}; }

// The saturation temperature and pressure of a given quality.
Range quality_temperature_range(const Component& c) { return {c.TMIN, std::min(c.TC, c.TMAX)}; }
Range quality_pressure_range(const Component& c) { return {c.PVTMIN, std::min(c.PC, c.PMAX)}; }

}  // namespace

double mixture_density(double DL, double DV, double x) { return 1.0 / ((1.0 - x) / DL + x / DV); }

PointResult solve_pt_by_search(FluidStore& fs, double P, double T) {
  const Component& c = fs.comp();
  if (!fs.IDEAL && c.MAXFLG <= 0 && on_saturation_temperatures(c, T)) {
    // Between the bubble and dew pressures of a fluid that has two: the
    // saturated states, no mixture.
    const SatTState sat = SATT(fs, 0, T);
    if (sat.PV < P && P < sat.PL) return saturated_at_t(T, sat, false, 0);
  }
  const double D = quietly(fs, [&] { return DOFPT(fs, 0, T, P); });
  const PointResult r = checked(fs, T, D, P, INPUTS_OUT);
  if (found(r) || fs.IDEAL || !(T < c.TC) || D <= 0.0) return r;
  // DOFPT picks the phase by the ancillary saturation pressure.  Close to
  // TC that may lie on the other side of the equation's own (water at
  // 643.36 K: 21.0935 against 21.0957 MPa), and a pressure between the two
  // gets the root of the wrong phase, inside the dome, which the check
  // refuses.  Below TC a pressure off the saturation line has one stable
  // phase: the root of the other one is then the state.
  // The other root counts only where it lies on its own side of the
  // equation's saturated densities at T: a root between them is no stable
  // state (ammonia's equation has one at 10.7 mol/dm3 at 197.5 K and
  // 12.5 MPa, where the liquid lies beyond DMAX).
  const int other = D > c.DC ? 2 : 1;
  const double D2 = quietly(fs, [&] { return DOFPT(fs, other, T, P); });
  if (fs.IERR != 0 || D2 <= 0.0) return r;
  const SatTState sat = quietly(fs, [&] { return SATT(fs, 0, T); });
  if (fs.IERR != 0) return r;
  const bool own_side = other == 2 ? D2 <= sat.DV : D2 >= sat.DL;
  if (!own_side) return r;
  const PointResult r2 = checked(fs, T, D2, P, INPUTS_OUT);
  return found(r2) ? r2 : r;
}

PointResult solve_pt(FluidStore& fs, double P, double T) {
  if (PointResult r = solve_pt_by_newton(fs, P, T); found(r)) return r;
  return solve_pt_by_search(fs, P, T);
}

PointResult solve_pt_by_newton(FluidStore& fs, double P, double T) {
  const Component& c = fs.comp();
  // The ideal gas and a dilute gas have their density at once, and a fluid
  // whose range ends in the liquid keeps the search's phase rules.
  if (fs.IDEAL || P < 1.0e-6 || c.DMAX < c.DC) return {};
  SatTState sat;
  bool saturated = false;
  const double D = density_by_newton_at(fs, P, T, sat, saturated);
  // Between the bubble and dew pressures of a fluid that has two: the
  // saturated states, no mixture.
  if (saturated && c.MAXFLG <= 0 && fs.IERR == 0 && sat.PV < P && P < sat.PL) {
    // The saturated states, with their caloric values in the saturation
    // block.
    return saturated_at_t(T, SATT(fs, 0, T), false, 0);
  }
  // Below TC the root lies on the branch beyond the saturated density of
  // its phase at this very temperature.
  return inside_only(fs, T, D, P, saturated);
}

PointResult solve_pd(FluidStore& fs, double P, double D) {
  const Component& c = fs.comp();
  const double T = quietly(fs, [&] { return TOFDP(fs, P, D); });
  PointResult candidate;
  if (T != 0) {
    // A root that the limit check finds inside the dome (a vapour root just
    // below the saturation temperature of its density) is a two-phase
    // state.
    candidate = checked(fs, T, D, P, DENSITY_OUT);
    if (found(candidate)) return candidate;
  }
  if (!fs.IDEAL && on_saturation_pressures(c, P)) {
    if (PointResult r = two_phase_at_p(fs, P, D, ByValue::DENSITY); found(r)) return r;
  }
  return rejected_as(candidate, DENSITY_OUT);
}

PointResult solve_ph(FluidStore& fs, double P, double H) { return solve_p_with(fs, P, H, ByValue::ENTHALPY); }

PointResult solve_ps(FluidStore& fs, double P, double S) { return solve_p_with(fs, P, S, ByValue::ENTROPY); }

PointResult solve_ph_by_newton(FluidStore& fs, double P, double H) {
  return solve_p_with_newton(fs, P, H, ByValue::ENTHALPY);
}

PointResult solve_ps_by_newton(FluidStore& fs, double P, double S) {
  return solve_p_with_newton(fs, P, S, ByValue::ENTROPY);
}

PointResult solve_ph_by_search(FluidStore& fs, double P, double H) {
  return solve_p_with_search(fs, P, H, ByValue::ENTHALPY);
}

PointResult solve_ps_by_search(FluidStore& fs, double P, double S) {
  return solve_p_with_search(fs, P, S, ByValue::ENTROPY);
}

PointResult solve_td(FluidStore& fs, double T, double D) {
  if (!fs.IDEAL && on_saturation_temperatures(fs.comp(), T)) {
    if (PointResult r = two_phase_at_t(fs, T, D, ByValue::DENSITY); found(r)) return r;
  }
  return checked(fs, T, D, 0, DENSITY_OUT);
}

PointResult solve_ts(FluidStore& fs, double T, double S) {
  if (PointResult r = solve_ts_with_newton(fs, T, S); found(r)) return r;
  return solve_ts_by_search(fs, T, S);
}

PointResult solve_ts_by_newton(FluidStore& fs, double T, double S) { return solve_ts_with_newton(fs, T, S); }

PointResult solve_ts_by_search(FluidStore& fs, double T, double S) {
  const double D = quietly(fs, [&] { return DOFST(fs, T, S); });
  if (D != 0 && has_value(fs, T, D, S, ByValue::ENTROPY)) return checked(fs, T, D, 0, ENTROPY_OUT);
  // An entropy outside the saturated range at this temperature is reported
  // as out of bounds, as at a given pressure.
  if (!fs.IDEAL && on_saturation_temperatures(fs.comp(), T)) {
    if (PointResult r = two_phase_at_t(fs, T, S, ByValue::ENTROPY); found(r)) return r;
  }
  return rejected(ENTROPY_OUT);
}

PointResult solve_dh(FluidStore& fs, double D, double H) {
  if (PointResult r = solve_d_with_newton(fs, D, H, ByValue::ENTHALPY); found(r)) return r;
  return solve_d_with_search(fs, D, H, ByValue::ENTHALPY);
}

PointResult solve_ds(FluidStore& fs, double D, double S) {
  if (PointResult r = solve_d_with_newton(fs, D, S, ByValue::ENTROPY); found(r)) return r;
  return solve_d_with_search(fs, D, S, ByValue::ENTROPY);
}

PointResult solve_dh_by_newton(FluidStore& fs, double D, double H) {
  return solve_d_with_newton(fs, D, H, ByValue::ENTHALPY);
}

PointResult solve_ds_by_newton(FluidStore& fs, double D, double S) {
  return solve_d_with_newton(fs, D, S, ByValue::ENTROPY);
}

PointResult solve_dh_by_search(FluidStore& fs, double D, double H) {
  return solve_d_with_search(fs, D, H, ByValue::ENTHALPY);
}

PointResult solve_ds_by_search(FluidStore& fs, double D, double S) {
  return solve_d_with_search(fs, D, S, ByValue::ENTROPY);
}

PointResult solve_tsat(FluidStore& fs, double T) {
  const Range range = saturation_temperature_range(fs.comp());
  if (!inside(range, T)) return out_of_range(TEMPERATURE_OUT, 1, range);
  return saturated_at_t(T, SATT(fs, 0, T), false, 0);
}

PointResult solve_psat(FluidStore& fs, double P) {
  const Range range = saturation_pressure_range(fs.comp());
  if (!inside(range, P)) return out_of_range(PRESSURE_OUT, 1, range);
  return saturated_at_p(P, SATP(fs, 0, P), false, 0);
}

PointResult solve_dsat(FluidStore& fs, double D) {
  const Component& c = fs.comp();
  const Range range = saturation_density_range(c);
  if (!inside(range, D)) return out_of_range(DENSITY_OUT, 1, range);
  const SatDState sat = SATD(fs, 0, D);
  // D is the liquid's density at or above DC, the vapour's below it.
  const bool liquid = D >= c.DC;
  PointResult r;
  r.kind = PointKind::SATURATED;
  r.liquid = {sat.T, liquid ? D : sat.D2, sat.P};
  r.vapor = {sat.T, liquid ? sat.D2 : D, sat.P};
  return r;
}

bool quality_temperature_in_range(const FluidStore& fs, double T) {
  return inside(quality_temperature_range(fs.comp()), T);
}

bool quality_pressure_in_range(const FluidStore& fs, double P) {
  return inside(quality_pressure_range(fs.comp()), P);
}

PointResult solve_tx(FluidStore& fs, double T, double x) {
  if (!quality_temperature_in_range(fs, T)) return out_of_range(TEMPERATURE_OUT, 1, quality_temperature_range(fs.comp()));
  if (!inside(QUALITY_RANGE, x)) return out_of_range(QUALITY_OUT, 2, QUALITY_RANGE);
  return saturated_at_t(T, SATT(fs, 0, T), true, x);
}

PointResult solve_px(FluidStore& fs, double P, double x) {
  if (!quality_pressure_in_range(fs, P)) return out_of_range(PRESSURE_OUT, 1, quality_pressure_range(fs.comp()));
  if (!inside(QUALITY_RANGE, x)) return out_of_range(QUALITY_OUT, 2, QUALITY_RANGE);
  return saturated_at_p(P, SATP(fs, 0, P), true, x);
}

namespace {

// The quantity of one input of a pair, and its check against the fluid's
// range.
enum class Given { PRESSURE, TEMPERATURE, DENSITY, ENTHALPY, ENTROPY };

std::optional<PointResult> refused_input(const Component& c, Given given, int which, double value) {
  switch (given) {
    case Given::PRESSURE:
      if (!inside({c.PMIN, c.PMAX}, value)) return out_of_range(PRESSURE_OUT, which, {c.PMIN, c.PMAX});
      break;
    case Given::TEMPERATURE:
      if (!inside({c.TMIN, c.TMAX}, value)) return out_of_range(TEMPERATURE_OUT, which, {c.TMIN, c.TMAX});
      break;
    case Given::DENSITY:
      if (!inside({c.DMIN, c.DMAX}, value)) return out_of_range(DENSITY_OUT, which, {c.DMIN, c.DMAX});
      break;
    case Given::ENTHALPY:
    case Given::ENTROPY:
      // An enthalpy or entropy has no range of its own; one that is not a
      // number has no state.
      if (std::isnan(value)) return rejected(given == Given::ENTHALPY ? ENTHALPY_OUT : ENTROPY_OUT);
      break;
  }
  return std::nullopt;
}

// A pair of values in the single-phase region: each checked, then solved.
PointResult solve_checked(FluidStore& fs, Given first, Given second, double a, double b,
                          PointResult (*solve)(FluidStore&, double, double)) {
  const Component& c = fs.comp();
  if (auto r = refused_input(c, first, 1, a)) return *r;
  if (auto r = refused_input(c, second, 2, b)) return *r;
  return solve(fs, a, b);
}

// A quality at a saturation temperature or pressure: refused for a fluid
// whose bubble and dew states differ.
PointResult quality_defined(PointResult r) {
  if (!r.mixture_unavailable) return r;
  return rejected(MIXTURE_UNAVAILABLE, Refusal::QUALITY_UNDEFINED);
}

}  // namespace

PointResult solve_point(FluidStore& fs, InputPair pair, double a, double b) {
  using G = Given;
  const bool saturation = pair >= InputPair::TSAT;
  if (saturation && fs.IDEAL) return rejected(NO_SATURATION_IDEAL);
  switch (pair) {
    case InputPair::PT: return solve_checked(fs, G::PRESSURE, G::TEMPERATURE, a, b, solve_pt);
    case InputPair::PD: return solve_checked(fs, G::PRESSURE, G::DENSITY, a, b, solve_pd);
    case InputPair::PH: return solve_checked(fs, G::PRESSURE, G::ENTHALPY, a, b, solve_ph);
    case InputPair::PS: return solve_checked(fs, G::PRESSURE, G::ENTROPY, a, b, solve_ps);
    case InputPair::TD: return solve_checked(fs, G::TEMPERATURE, G::DENSITY, a, b, solve_td);
    case InputPair::TS: return solve_checked(fs, G::TEMPERATURE, G::ENTROPY, a, b, solve_ts);
    case InputPair::DH: return solve_checked(fs, G::DENSITY, G::ENTHALPY, a, b, solve_dh);
    case InputPair::DS: return solve_checked(fs, G::DENSITY, G::ENTROPY, a, b, solve_ds);
    case InputPair::TSAT: return solve_tsat(fs, a);
    case InputPair::PSAT: return solve_psat(fs, a);
    case InputPair::TX: return quality_defined(solve_tx(fs, a, b));
    case InputPair::PX: return quality_defined(solve_px(fs, a, b));
    case InputPair::DSAT: return solve_dsat(fs, a);
  }
  return rejected(INPUTS_OUT);
}

}  // namespace norvante
