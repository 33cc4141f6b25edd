#include "phase/validity_bounds.hpp"

#include <algorithm>
#include <cmath>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"
#include "phase/temperature_solver.hpp"

namespace norvante {

namespace {

double melting_pressure(FluidStore& fs, double T) {
  double P = 0.0;
  P2PEQ(fs, 3, T, P);
  return P;
}

// A gas-only range below the critical temperature ends at the saturated
// vapour at TMAX and at PMAX.
void limit_gas_only_range(FluidStore& fs, Component& c) {
  if (!(c.DMAX < c.DC && c.TMAX < c.TC)) return;
  const SatTState top = SATT(fs, 0, c.TMAX);
  if (c.DMAX > top.DV) c.DMAX = top.DV;
  if (c.PMAX > top.PV) {
    c.PMAX = top.PV;
  } else {
    const SatPState at_pmax = SATP(fs, 0, c.PMAX);
    if (c.DMAX > at_pmax.DV) c.DMAX = at_pmax.DV;
  }
}

void saturation_at_tmin(FluidStore& fs, Component& c) {
  if (c.TMIN < c.TC) {
    const SatTState s = SATT(fs, 0, c.TMIN);
    c.PVTMIN = s.PV;
    c.PLTMIN = s.PL;
    c.DVTMIN = s.DV;
    c.DLTMIN = s.DL;
    c.HLTMIN = fs.HSATL;
    c.SLTMIN = fs.SSATL;
    c.SVTMIN = SFNDA(fs, c.TMIN, c.DVTMIN);
    c.HVTMIN = HFNDA(fs, c.TMIN, c.DVTMIN);
    return;
  }
  // A range entirely above TC: the "saturation" values are those of the
  // state at (TMIN, PMAX).
  const double D = DOFPT(fs, 0, c.TMIN, c.PMAX);
  if (c.DMAX > D && D != 0.0) c.DMAX = D;
  c.DLTMIN = c.DVTMIN = c.DMAX;
  c.PLTMIN = c.PVTMIN = c.PMAX;
  c.HLTMIN = c.HVTMIN = HFNDA(fs, c.TMAX, c.DMAX);
  c.SLTMIN = c.SVTMIN = SFNDA(fs, c.TMAX, c.DMAX);
}

void saturation_at_density_limit(FluidStore& fs, Component& c) {
  if (!(c.DMAX < c.DLTMIN)) return;
  c.TSATUP = 0.0;
  const SatDState s = SATD(fs, 0, c.DMAX);
  c.TSATUP = s.T;
  c.PSATUP = s.P;
  c.HSATUP = c.DMAX > c.DC ? fs.HSATL : fs.HSATV;
  c.SSATUP = c.DMAX > c.DC ? fs.SSATL : fs.SSATV;
}

void melting_boundary(FluidStore& fs, Component& c) {
  if (c.IMELT == 0 || !(c.DMAX > c.DC)) return;
  c.TMLT = TOFP2P(fs, 3, c.PMAX);
  if (c.TMLT == c.TTRP) c.TMLT = c.TMAX;
  c.PMLT = c.PMAX;
  c.PMLTMN = melting_pressure(fs, c.TMIN);
  c.DMLT = DOFPT(fs, 0, c.TMLT, c.PMLT);
  c.DMLTMN = DOFPT(fs, 1, c.TMIN, c.PMLTMN);
  if (c.DMAX > c.DMLT) c.DMAX = c.DMLT;
  if (c.DMAX < c.DMLT) {
    c.TMLT = TOFD2P(fs, 3, c.DMAX);
    c.PMLT = melting_pressure(fs, c.TMLT);
    c.DMLT = c.DMAX;
  }
  c.SMLT = SFNDA(fs, c.TMLT, c.DMLT);
  c.HMLT = HFNDA(fs, c.TMLT, c.DMLT);
}

}  // namespace

// The densest saturated liquid between TMIN and TC, and its temperature.
// For most fluids the saturated liquid is densest at TMIN; water's is densest near
// 277 K (its liquid expands on cooling below that), so a range cut at the
// liquid density at TMIN would leave its saturated liquid from TMIN to
// about 281 K outside the equation.  When the saturated liquid just above
// TMIN is denser than at TMIN, a golden-section search over (TMIN, TC)
// finds the largest density: the saturated-liquid density rises to a
// single maximum and falls from there to DC.
DensestLiquid densest_saturated_liquid(FluidStore& fs, const Component& c) {
  if (!(c.TMIN < c.TC) || c.DLTMIN <= 0.0) return {c.TMIN, c.DLTMIN};
  const bool messages = fs.MSGON;
  fs.MSGON = false;
  DensestLiquid densest{c.TMIN, c.DLTMIN};
  auto liquid_density = [&](double T) {
    const SatTState s = SATT(fs, 0, T);
    const double DL = fs.IERR == 0 ? s.DL : 0.0;
    fs.IERR = 0;
    if (DL > densest.D) densest = {T, DL};
    return DL;
  };
  const double first = c.TMIN + 1.0e-3 * (c.TC - c.TMIN);
  if (liquid_density(first) > c.DLTMIN) {
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = c.TMIN, b = c.TC - 1.0e-3 * (c.TC - c.TMIN);
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double f1 = liquid_density(x1), f2 = liquid_density(x2);
    while (b - a > 1.0e-7) {
      if (f1 > f2) {
        b = x2;
        x2 = x1;
        f2 = f1;
        x1 = b - golden * (b - a);
        f1 = liquid_density(x1);
      } else {
        a = x1;
        x1 = x2;
        f1 = f2;
        x2 = a + golden * (b - a);
        f2 = liquid_density(x2);
      }
    }
  }
  fs.MSGON = messages;
  return densest;
}

void SETBOUNDS(FluidStore& fs) {
  Component& c = fs.comp();
  // A range without liquid (DMAX below DC) has no saturated liquid to
  // solve for: the saturation routines skip that side from the start (as
  // they do for good once the bounds are set), or the failed liquid solves
  // of the first saturation calls take DMAX down to 0.  Its saturation line
  // is then the vapour on the ancillary pressure.
  if (c.DMAX < c.DC && c.MAXFLG > -1.0) c.MAXFLG = -1.0;
  limit_gas_only_range(fs, c);

  c.DTPMAX = DOFPT(fs, 0, c.TMAX, c.PMAX);
  if (c.DTPMAX > c.DMAX) {
    c.DTPMAX = c.DMAX;
    c.PMAX = PFNDA(fs, c.TMAX, c.DMAX);
  }
  c.STPMAX = SFNDA(fs, c.TMAX, c.DTPMAX);
  c.HTPMAX = HFNDA(fs, c.TMAX, c.DTPMAX);

  saturation_at_tmin(fs, c);
  if (c.PLTMIN < c.PMIN) c.PMIN = c.PLTMIN;
  c.DMINTX = c.PMIN / (c.R * c.TMAX);
  c.DMINTN = c.PMIN / (c.R * c.TMIN);

  // A melting pressure that does not change from TMIN to TMAX is no line:
  // the range then ends at the densest saturated liquid.
  c.IMELT = 1;
  if (melting_pressure(fs, c.TMAX) == melting_pressure(fs, c.TMIN)) {
    c.IMELT = 0;
    const double DLMAX = densest_saturated_liquid(fs, c).D;
    if (c.DMAX > DLMAX) c.DMAX = DLMAX;
  }

  // Defaults of the liquid boundary: the saturated liquid at TMIN.
  c.TSATUP = c.TMIN;
  c.PSATUP = c.PLTMIN;
  c.HSATUP = c.HLTMIN;
  c.SSATUP = c.SLTMIN;
  c.TMLT = c.TMIN;
  c.PMLT = c.PLTMIN;
  c.PMLTMN = c.PLTMIN;
  c.DMLT = c.DLTMIN;
  c.DMLTMN = c.DLTMIN;
  c.SMLT = c.SLTMIN;
  c.HMLT = c.HLTMIN;

  for (int pass = 0; pass < MAX_SATURATION_PASSES; ++pass) {
    saturation_at_density_limit(fs, c);
    melting_boundary(fs, c);

    if (c.DMAX > c.DMLTMN) {
      // The liquid at TMIN runs from the saturated liquid up to the melting
      // line; each least value lies at one of its ends, not always the
      // same one: where the melting line starts far above the triple-point
      // pressure (water, at 629 MPa) the entropy is least on the melting
      // line but the enthalpy (rising with pressure there, by V (1 - T
      // alpha)) at the saturated liquid.
      c.SLMIN = std::min(S2PEQ(fs, 3, c.TMIN, c.SLMIN), c.SLTMIN);
      c.HLMIN = std::min(H2PEQ(fs, 3, c.TMIN, c.HLMIN), c.HLTMIN);
    } else {
      c.SLMIN = c.SLTMIN;
      c.HLMIN = c.HLTMIN;
    }
    c.HTXPMN = HFNDA(fs, c.TMAX, c.DMINTX);
    c.STXPMN = SFNDA(fs, c.TMAX, c.DMINTX);
    c.TPDMAX = c.TMLT;
    c.HPDMAX = c.HMLT;
    c.SPDMAX = c.SMLT;

    // A gas-only range that reaches the saturation line ends at the
    // saturated vapour at PMAX.
    if (!(c.DMAX < c.DC && c.PSATUP - c.PMAX > -5e-5)) break;
    const SatPState at_pmax = SATP(fs, 0, c.PMAX);
    // No saturation state at PMAX (0) leaves DMAX as it is.
    if (!(c.DMAX > at_pmax.DV) || at_pmax.DV <= 0.0) break;
    c.DMAX = at_pmax.DV;
  }

  if (c.DMAX <= c.DMLT) {
    // No such state is a valid answer here (TPDMAX = 0), not a failure to
    // report at every load.
    const bool messages = fs.MSGON;
    fs.MSGON = false;
    c.TPDMAX = TOFDP(fs, c.PMAX, c.DMAX);
    fs.MSGON = messages;
    if (c.TPDMAX != 0.0) {
      c.HPDMAX = HFNDA(fs, c.TPDMAX, c.DMAX);
      c.SPDMAX = SFNDA(fs, c.TPDMAX, c.DMAX);
    }
  }
  if (c.DMAX < c.DC && c.MAXFLG > -1.0) c.MAXFLG = -1.0;
}

}  // namespace norvante
