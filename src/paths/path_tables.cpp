// Tables along the isobar, isotherm, isochore, isenthalp and isentrope.
#include <algorithm>
#include <string>

#include "eos/properties.hpp"
#include "phase/density_solver.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/saturation_inverse.hpp"
#include "phase/temperature_solver.hpp"
#include "paths/table_bounds.hpp"
#include "paths/table_generators.hpp"
#include "paths/table_rows.hpp"
#include "paths/table_steps.hpp"

namespace norvante {

namespace {

// The phase of the density searches along a path, fixed by its first
// regular state: 1 liquid, 2 vapour (0 not yet known).
int phase_of(const Component& c, double D) { return D > c.DC ? 1 : 2; }

// The mark of a saturated state of density D.
PathMark saturated_mark(const Component& c, double D) { return D > c.DC ? PathMark::LIQUID : PathMark::VAPOR; }

// The saturated row at T of the side the density D is on.
void saturated_row_at_t(PathContext& ctx, double T, double D) {
  const SatTState s = SATT(ctx.store, 0, T);
  if (D > ctx.store.comp().DC) saturated_row(ctx, PathMark::LIQUID, T, s.DL, s.PL);
  else saturated_row(ctx, PathMark::VAPOR, T, s.DV, s.PV);
}

// Quality on the volumes of the mixture of density D between the
// saturated densities DL and DV.
double quality_from_density(double D, double DL, double DV) { return (1.0 / D - 1.0 / DL) / (1.0 / DV - 1.0 / DL); }

// The two-phase row at T of quality x between the saturated states s.
void two_phase_row_at_t(PathContext& ctx, double T, double P, double x, const SatTState& s) {
  two_phase_row(ctx, T, P, x, {T, s.DL, s.PL}, {T, s.DV, s.PV});
}

// Two-phase row at T of the mixture of density D.
void isochoric_two_phase_row(PathContext& ctx, double T, double D) {
  const SatTState s = SATT(ctx.store, 0, T);
  two_phase_row_at_t(ctx, T, s.PV, quality_from_density(D, s.DL, s.DV), s);
}

// Two-phase row at T of the mixture of entropy S.
void isentropic_two_phase_row(PathContext& ctx, double T, double S) {
  const FluidStore& fs = ctx.store;
  const SatTState s = SATT(ctx.store, 0, T);
  const double x = (S - fs.SSATL) / (fs.SSATV - fs.SSATL);
  two_phase_row_at_t(ctx, T, (1.0 - x) * s.PL + x * s.PV, x, s);
}

// The range of an enthalpy or entropy: from the liquid at TMIN to the
// dilute gas at TMAX; for the ideal gas from its densest state at TMIN
// (DMAX) to its most dilute at TMAX.
struct Limits {
  double low = 0, high = 0;
};
Limits caloric_limits(FluidStore& fs, double (*F)(FluidStore&, double, double), double low, double high) {
  const Component& c = fs.comp();
  if (!fs.IDEAL) return {low, high};
  return {F(fs, c.TMIN, c.DMAX), F(fs, c.TMAX, c.DMINTX)};
}

}  // namespace

void ISOBAR(PathContext& ctx, double TINC, double T2, double T1, double P) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  if (P < c.PMIN || P > c.PMAX) {
    refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, " *** ISOBAR:  PRESSURE OUT OF BOUNDS *** ", c.PMIN, c.PMAX,
                 RangeQuantity::PRESSURE);
    return;
  }
  int IPH = 0;
  const IsobarBounds b = ISOBAR_BOUNDS(fs, T2, T1, P);
  T2 = b.T2;
  if (refuse_long_table(ctx, b.TB, T2, TINC, false)) return;
  if (b.MARK == PathMark::VAPOR) {
    // The start on the saturated vapour takes its energies from the
    // saturation block.
    const SatPState s = SATP(fs, 0, P);
    saturated_row(ctx, PathMark::VAPOR, s.TV, s.DV, P);
  } else {
    state_row(ctx, b.MARK, b.TB, b.D, P);
  }
  if (!before_end(b.TB, T2)) return;
  // A start on the saturated vapour is past the crossing.
  double TL = b.MARK == PathMark::VAPOR ? 0.0 : b.TL;
  double last = b.TB;  // temperature of the last row
  T1 = std::min(advance_past(T1, b.TB, TINC, false, T2), T2);
  for (;;) {
    if (TL > 0 && last <= TL && TL <= T1) {
      // This step crossed the saturation line: the two saturated rows, and
      // the steps between them skipped.
      const SatPState s = SATP(fs, 0, P);
      saturated_row(ctx, PathMark::LIQUID, s.TL, s.DL, P);
      T1 = advance_to(T1, s.TV, TINC, false, T2);
      saturated_row(ctx, PathMark::VAPOR, s.TV, s.DV, P);
      if (!before_end(s.TV, T2)) return;
      IPH = 2;
      TL = 0;
      T1 = std::min(T1, T2);
    }
    const double D = DOFPT(fs, IPH, T1, P);
    if (IPH == 0) IPH = phase_of(c, D);
    state_row(ctx, PathMark::NONE, T1, D, P);
    last = T1;
    if (!before_end(T1, T2)) return;
    T1 = std::min(next_value(T1, TINC, false, T2), T2);
  }
}

void ISOTHERM(PathContext& ctx, bool MULT, double PINC, double P2, double P1, double T) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  if (T < c.TMIN || T > c.TMAX) {
    refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, " *** ISOTHERM:  TEMPERATURE OUT OF BOUNDS *** ", c.TMIN,
                 c.TMAX, RangeQuantity::TEMPERATURE);
    return;
  }
  const IsothermBounds b = ISOTHERM_BOUNDS(fs, P2, P1, T);
  P1 = b.P1;
  P2 = b.P2;
  if (refuse_long_table(ctx, P1, P2, PINC, MULT)) return;
  // A crossing lies ahead when the range starts below the saturated
  // liquid, as judged from the start itself: from the low end the rows then
  // start on the grid of the increment (for multiplied steps at the lowest
  // pressure), which may already lie beyond the crossing.
  bool CROSS = P1 < b.PL || P1 > P2;
  if (P1 == c.PMIN && !MULT) P1 = first_grid_pressure(c.PMIN, PINC);
  int IPH = 0;
  for (;;) {
    P1 = std::min(P1, P2);
    if (CROSS && b.PV != 0 && P1 >= b.PV) {
      CROSS = false;
      const SatTState s = SATT(fs, 0, T);
      saturated_row(ctx, PathMark::VAPOR, T, s.DV, s.PV);
      P1 = advance_to(P1, s.PL, PINC, MULT, P2);
      saturated_row(ctx, PathMark::LIQUID, T, s.DL, s.PL);
      IPH = 1;
      if (s.DL > c.DMAX || T < c.TSATUP || !before_end(s.PL, P2)) return;
      P1 = std::min(P1, P2);
    }
    double D = DOFPT(fs, IPH, T, P1);
    if (IPH == 0) IPH = phase_of(c, D);
    if (D > c.DMAX || D == 0) {
      // The isotherm leaves the range of the equation: the last row is at
      // DMAX with its pressure from the equation of state.
      D = c.DMAX;
      P1 = 0;
    }
    const PathMark mark = (P1 == P2 && b.ISOLID == 1) ? PathMark::SOLID : PathMark::NONE;
    state_row(ctx, mark, T, D, P1);
    if (!before_end(P1, P2) || !(D < c.DMAX)) return;
    P1 = std::min(next_value(P1, PINC, MULT, P2), P2);
    if (P1 < c.PMIN) return;
  }
}

void ISOCHORE(PathContext& ctx, double TINC, double T2, double T1, double D) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  if (D < c.DMIN) {
    refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, " *** ISOCHORE:  DENSITY OUT OF BOUNDS *** ", c.DMIN, c.DMAX,
                 RangeQuantity::DENSITY);
    return;
  }
  const IsochoreBounds b = ISOCHORE_BOUNDS(fs, T2, T1, D);
  T2 = b.T2;
  const double TB = b.TB, TS = b.TS;
  if (refuse_long_table(ctx, TB, T2, TINC, false)) return;
  if (TB <= TS) {
    // The isochore starts inside the two-phase region.
    const SatTState s = SATT(fs, 0, TB);
    if (s.PL == s.PV && TB != TS) {
      two_phase_row_at_t(ctx, TB, s.PV, quality_from_density(D, s.DL, s.DV), s);
      T1 = advance_past(T1, TB, TINC, false, T2);
      while (T1 <= TS && T1 <= T2) {
        isochoric_two_phase_row(ctx, T1, D);
        const double next = next_value(T1, TINC, false, T2);
        if (next == T1) return;
        T1 = next;
      }
    } else {
      T1 = advance_past(T1, TS, TINC, false, T2);
    }
    if (TS > T2) return;
    const SatDState sat = SATD(fs, 0, D);
    saturated_row(ctx, saturated_mark(c, D), sat.T, D, sat.P);
    if (D > c.DMAX || !before_end(TS, T2)) return;
    T1 = std::min(T1, T2);
  } else {
    const double first = std::min(TB, T2);
    state_row(ctx, b.MARK, first, D, 0);
    if (!before_end(first, T2)) return;
    T1 = advance_past(T1, first, TINC, false, T2);
    if (T1 >= T2 - END_MARGIN) T1 = T2;
  }
  for (;;) {
    state_row(ctx, PathMark::NONE, T1, D, 0);
    if (!before_end(T1, T2)) return;
    T1 = next_value(T1, TINC, false, T2);
    if (T1 >= T2 - END_MARGIN) T1 = T2;
  }
}

void ISENTHALP(PathContext& ctx, bool MULT, double PINC, double P2, double P1, double H) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  const Limits limits = caloric_limits(fs, HFNDA, c.HLMIN, c.HTXPMN);
  if (H < limits.low || H > limits.high) {
    refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, " *** ISENTHALP:  ENTHALPY OUT OF BOUNDS *** ", limits.low,
                 limits.high, RangeQuantity::ENTHALPY);
    return;
  }
  const IsenthalpBounds b = ISENTHALP_BOUNDS(fs, H, P2, P1);
  if (!b.OK) {
    refuse_table(ctx, PathRefusalKind::NO_STATE, b.MESSAGE);
    return;
  }
  P1 = b.P1;
  P2 = b.P2;
  if (refuse_long_table(ctx, P1, P2, PINC, MULT)) return;
  if (P1 == c.PMIN && !MULT) P1 = std::min(first_grid_pressure(c.PMIN, PINC), P2);
  bool ahead = b.TWO_PHASE;  // the two-phase interval is still ahead
  for (;;) {
    P1 = std::min(P1, P2);
    if (ahead && P1 >= b.ENTER.P) {
      ahead = false;
      if (b.ENTER.P > 0) saturated_row_at_t(ctx, b.ENTER.T, b.ENTER.D);
      if (b.LEAVE.P > P2) return;
      P1 = advance_past(P1, b.LEAVE.P, PINC, MULT, P2);
      saturated_row_at_t(ctx, b.LEAVE.T, b.LEAVE.D);
      if (!before_end(b.LEAVE.P, P2)) return;
      P1 = std::min(P1, P2);
    }
    if (P1 == P2 && (b.ISOLID == 1 || b.RANGE_END)) {
      // The end on the melting line, at the density limit or at TMIN: its
      // state is known from the limits.
      state_row(ctx, b.ISOLID == 1 ? PathMark::SOLID : PathMark::NONE, b.END.T, b.END.D, b.ISOLID == 1 ? P2 : 0);
      return;
    }
    // Below its inversion temperature an isenthalp near the enthalpy of
    // the dilute gas at TMAX rises above TMAX over a span of pressures:
    // those states lie outside the range and have no row.
    if (!(HOFPT(fs, c.TMAX, P1, H) < H)) {
      const TemperatureDensity td = DTOFHP(fs, P1, H);
      if (td.D > c.DMAX) {
        // The isenthalp reaches the density limit: its last row.
        state_row(ctx, PathMark::NONE, TOFDH(fs, H, c.DMAX), c.DMAX, 0);
        return;
      }
      if (td.D != 0) state_row(ctx, PathMark::NONE, td.T, td.D, P1);
    }
    if (!before_end(P1, P2)) return;
    P1 = std::min(next_value(P1, PINC, MULT, P2), P2);
  }
}

void ISENTROPE(PathContext& ctx, double TINC, double T2, double T1, double S) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  const Limits limits = caloric_limits(fs, SFNDA, c.SLMIN, c.STXPMN);
  if (S < limits.low || S > limits.high) {
    refuse_table(ctx, PathRefusalKind::FIXED_OUT_OF_RANGE, " *** ISENTROPE:  ENTROPY OUT OF BOUNDS *** ", limits.low,
                 limits.high, RangeQuantity::ENTROPY);
    return;
  }
  const IsentropeBounds b = ISENTROPE_BOUNDS(fs, S, T2, T1);
  T2 = b.T2;
  const double TS = b.TS;
  if (b.TB > T2) {
    // The isentrope has no state of the range between the typed ends.
    refuse_table(ctx, PathRefusalKind::NO_STATE, " *** ISENTROPE:  ENTROPY OUT OF BOUNDS *** ");
    return;
  }
  if (refuse_long_table(ctx, b.TB, T2, TINC, false)) return;
  // Two-phase rows for a pure fluid only: with distinct bubble and dew
  // lines the mixture of an entropy has no single pressure.
  bool two_phase_rows = false;
  if (TS > 0 && b.TB < TS) {
    const SatTState s = SATT(fs, 0, b.TB);
    two_phase_rows = s.PL == s.PV || c.FLNAME.trimmed() == "SUVA95";
  }
  bool saturated_done = TS == 0;
  double T = b.TB;
  T1 = advance_past(T1, b.TB, TINC, false, T2);
  for (;;) {
    if (!saturated_done && T >= TS - END_MARGIN) {
      saturated_done = true;
      const SatSResult sat = SATS(fs, 0, S);
      saturated_row_at_t(ctx, TS, sat.D);
    }
    if (!saturated_done) {
      if (two_phase_rows) isentropic_two_phase_row(ctx, T, S);
    } else if (T == T2 && b.ISOLID == 1) {
      state_row(ctx, PathMark::SOLID, T, b.D2, 0);  // the end on the melting line
    } else if (T > TS + END_MARGIN) {
      const double D = DOFST(fs, T, S);
      if (D != 0) state_row(ctx, PathMark::NONE, T, D, 0);
    }
    if (!before_end(T, T2)) return;
    T = std::min(T1, T2);
    T1 = next_value(T1, TINC, false, T2);
  }
}

}  // namespace norvante
