// Tables along the saturation line, the melting line and a line of
// constant quality.
#include <algorithm>

#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "paths/table_generators.hpp"
#include "paths/table_rows.hpp"
#include "paths/table_steps.hpp"

namespace norvante {

namespace {

// The lowest pressure at which both saturated states lie in the range: the
// saturation pressure at TMIN, the bubble pressure for a fluid with
// distinct bubble and dew lines (its dew pressure at TMIN has the bubble
// point below TMIN).
double lowest_saturation_pressure(const Component& c) { return std::max(c.PLTMIN, c.PVTMIN); }

// The saturated liquid and vapour rows at T, and at P.
void saturation_rows_at_t(PathContext& ctx, double T) {
  const SatTState s = SATT(ctx.store, 0, T);
  saturated_row(ctx, PathMark::LIQUID, T, s.DL, s.PL);
  saturated_row(ctx, PathMark::VAPOR, T, s.DV, s.PV);
}

void saturation_rows_at_p(PathContext& ctx, double P) {
  const SatPState s = SATP(ctx.store, 0, P);
  saturated_row(ctx, PathMark::LIQUID, s.TL, s.DL, P);
  saturated_row(ctx, PathMark::VAPOR, s.TV, s.DV, P);
}

// The two-phase row of quality XQUAL at the pressure P.
void quality_row_at_p(PathContext& ctx, double P) {
  const SatPState s = SATP(ctx.store, 0, P);
  const double x = ctx.XQUAL;
  two_phase_row(ctx, (1.0 - x) * s.TL + x * s.TV, P, x, {s.TL, s.DL, P}, {s.TV, s.DV, P});
}

// Steps from X1 to X2 that start at the lowest value XLOW when X1 lies
// below it; the rows after the first stay on the grid X1 + k XINC
// (X1 XINC^k for multiplied pressure steps).  `row` prints the states at
// one value.
template <class Row>
void steps_from_low_end(PathContext& ctx, bool MULT, double XINC, double X2, double X1, double XLOW, Row row) {
  if (refuse_long_table(ctx, std::max(X1, XLOW), X2, XINC, MULT)) return;
  double X = X1;
  if (X1 <= XLOW) {
    X = XLOW;
    // A multiplied grid has no anchor below the range: its values are the
    // powers of the factor in the caller's pressure unit (FP MPa), the
    // first of them beyond XLOW following the row at XLOW.
    if (MULT) X1 = XINC * ctx.FP;
  }
  for (;;) {
    row(X);
    if (!before_end(X, X2)) return;
    X = next_value(X, XINC, MULT, X2);
    if (X1 <= XLOW) {
      X1 = advance_past(X1, XLOW, XINC, MULT, X2);
      X = X1;
    }
    X = std::min(X, X2);
  }
}

}  // namespace

void TSATLINE(PathContext& ctx, double TINC, double T2, double T1) {
  const Component& c = ctx.store.comp();
  T2 = std::min(T2, c.TC);
  if (T1 > c.TC) {
    T1 = c.TMIN;
    TINC = ONE_STEP;
  }
  if (c.DMAX < c.DC && T2 > c.TSATUP) T2 = c.TSATUP;
  steps_from_low_end(ctx, false, TINC, T2, T1, c.TMIN, [&](double T) { saturation_rows_at_t(ctx, T); });
}

void PSATLINE(PathContext& ctx, bool MULT, double PINC, double P2, double P1) {
  const Component& c = ctx.store.comp();
  P2 = std::min(P2, c.PC);
  if (P1 > c.PC) {
    P1 = c.PVTMIN;
    PINC = ONE_STEP;
  }
  if (c.DMAX < c.DC && P2 > c.PSATUP) P2 = c.PSATUP;
  steps_from_low_end(ctx, MULT, PINC, P2, P1, lowest_saturation_pressure(c),
                     [&](double P) { saturation_rows_at_p(ctx, P); });
}

void MELTLINE(PathContext& ctx, double TINC, double T2, double T1) {
  FluidStore& fs = ctx.store;
  const Component& c = fs.comp();
  const double T = std::max(T1, c.TMIN);
  if (refuse_long_table(ctx, T, T2, TINC, false)) return;
  double P = 0;
  P2PEQ(fs, 3, T, P);
  state_row(ctx, PathMark::SOLID, T, DOFPT(fs, 1, T, P), P);
  T1 = advance_past(T1, T, TINC, false, T2);
  if (T1 > T2) {
    if (!before_end(T, T2)) return;
    T1 = T2;
  }
  for (;;) {
    P2PEQ(fs, 3, T1, P);
    double D = DOFPT(fs, 1, T1, P);
    if (D > c.DMAX) {
      // The melting liquid reaches the density limit: the last row.
      P = 0;
      D = c.DMAX;
      T1 = TOFD2P(fs, 3, D);
    }
    state_row(ctx, PathMark::SOLID, T1, D, P);
    if (!before_end(T1, T2) || P == 0) return;
    T1 = std::min(next_value(T1, TINC, false, T2), T2);
  }
}

void ISOPLETH(PathContext& ctx, bool MULT, double PINC, double P2, double P1) {
  const Component& c = ctx.store.comp();
  P2 = std::min(P2, c.PC);
  // A start above the critical pressure has no two-phase state: the table
  // has its two ends, as on the saturation line.
  if (P1 > c.PC) {
    P1 = lowest_saturation_pressure(c);
    PINC = ONE_STEP;
  }
  if (c.DMAX < c.DC && P2 > c.PSATUP) P2 = c.PSATUP;
  steps_from_low_end(ctx, MULT, PINC, P2, P1, lowest_saturation_pressure(c),
                     [&](double P) { quality_row_at_p(ctx, P); });
}

}  // namespace norvante
