#include "paths/table_bounds.hpp"

#include <algorithm>
#include <cmath>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/boundary_inversions.hpp"
#include "phase/density_solver.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
#include "phase/root_finder.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"
#include "phase/temperature_solver.hpp"
#include "paths/table_steps.hpp"

namespace norvante {

namespace {

// A limit of 0 (or beyond the range) means the end of the range.
double end_within(double end, double top) { return (end == 0 || end > top) ? top : end; }

// The lower and the upper of the two saturation pressures at TMIN: for a
// fluid with distinct bubble and dew lines the isobars between them start
// on the dew line.
double lower_tmin_pressure(const Component& c) { return std::min(c.PVTMIN, c.PLTMIN); }
double upper_tmin_pressure(const Component& c) { return std::max(c.PVTMIN, c.PLTMIN); }

// The start of an isobar that begins below the dense boundary of the range:
// the melting line, or the isobar's density limit.
void raise_to_dense_boundary(FluidStore& fs, IsobarBounds& b, double P) {
  const Component& c = fs.comp();
  const double TM = TOFP2P(fs, 3, P);
  if (b.TB < TM) {
    b.TB = TM;
    b.D = DOFPT(fs, 1, b.TB, P);
    if (b.D > c.DMAX) {
      b.D = c.DMAX;
      b.TB = TOFDP(fs, P, c.DMAX);
    } else {
      b.MARK = PathMark::SOLID;
    }
  }
  // The upper density bound of the searches at this pressure, which for
  // helium at high pressures lies above DMAX: the isobar stops at DMAX.
  const double DH = std::min(DHIGH2(fs, 0, P), c.DMAX);
  const double TDH = quietly(fs, [&] { return TOFDP(fs, P, DH); });
  if (b.TB < TDH) {
    b.TB = TDH;
    b.D = c.DMAX;
    b.MARK = PathMark::NONE;
  }
}

// Relative margin of the boundary tests on computed states.
constexpr double BOUNDARY_MARGIN = 1.0e-9;

// A state (T, D, P) on or within the dense boundaries of the range.
bool within_dense_boundaries(FluidStore& fs, double T, double D, double P) {
  const Component& c = fs.comp();
  if (T < c.TMIN || T > c.TMAX || D > c.DMAX * (1 + BOUNDARY_MARGIN) || P > c.PMAX * (1 + BOUNDARY_MARGIN)) return false;
  if (c.IMELT == 0 || fs.IDEAL) return true;
  double PM = 0;
  P2PEQ(fs, 3, T, PM);
  return P <= PM * (1 + BOUNDARY_MARGIN);
}

// Where a path of rising temperature (isentrope) or pressure (isenthalp)
// meets a dense boundary: X the temperature or pressure there (0 when it
// meets none), T and D the state.
struct BoundaryCrossing {
  double X = 0, T = 0, D = 0;
  bool SOLID = false;
};

// Keeps the crossing that comes first along the path.
void keep_first(BoundaryCrossing& first, const BoundaryCrossing& candidate) {
  if (candidate.X > 0 && (first.X == 0 || candidate.X < first.X)) first = candidate;
}

BoundaryCrossing isentrope_end(FluidStore& fs, double S) {
  const Component& c = fs.comp();
  BoundaryCrossing first;
  const TemperatureDensity top = DTOFPS(fs, S, c.PMAX);
  if (top.T > 0 && within_dense_boundaries(fs, top.T, top.D, c.PMAX)) keep_first(first, {top.T, top.T, top.D, false});
  const double TDM = TOFDS(fs, S, c.DMAX);
  if (TDM > 0 && within_dense_boundaries(fs, TDM, c.DMAX, PFNDA(fs, TDM, c.DMAX)))
    keep_first(first, {TDM, TDM, c.DMAX, false});
  if (!fs.IDEAL && c.IMELT != 0) {
    const SatSResult melt = SATS(fs, 3, S);
    if (fs.IERR == 0 && melt.T > 0 && melt.D > 0 &&
        within_dense_boundaries(fs, melt.T, melt.D, PFNDA(fs, melt.T, melt.D)))
      keep_first(first, {melt.T, melt.T, melt.D, true});
  }
  return first;
}

// Where a liquid isenthalp falls to TMIN below the start of the melting
// line there (X = 0 when it does not).  Along the TMIN isotherm the
// enthalpy rises from the saturated liquid to the melting line; a melting
// line that starts far above the triple-point pressure (water's, at 629
// MPa) leaves a long stretch of it as the boundary of the range, which an
// isenthalp between those two enthalpies meets on its way up in pressure.
BoundaryCrossing isenthalp_at_tmin(FluidStore& fs, double H) {
  const Component& c = fs.comp();
  if (!(c.PMLTMN > c.PLTMIN && c.DMAX > c.DMLTMN && H > c.HLTMIN && H < H2PEQ(fs, 3, c.TMIN))) return {};
  const auto liquid_at = [&](double p) { return DOFPT(fs, 1, c.TMIN, p); };
  const double P = safeguarded_root(
      fs, [&](double p) { return HFNDA(fs, c.TMIN, liquid_at(p)) - H; }, c.PLTMIN, c.PMLTMN,
      1.0e-9 * std::max(1.0, std::fabs(H)));
  if (fs.IERR != 0) return {};
  return {P, c.TMIN, liquid_at(P), false};
}

BoundaryCrossing isenthalp_end(FluidStore& fs, double H) {
  const Component& c = fs.comp();
  BoundaryCrossing first;
  if (!fs.IDEAL && c.IMELT != 0) keep_first(first, isenthalp_at_tmin(fs, H));
  if (!fs.IDEAL && c.IMELT != 0 && H <= c.HMLT && H >= H2PEQ(fs, 3, c.TMIN)) {
    const SatHResult melt = SATH(fs, 3, H);
    if (fs.IERR == 0 && melt.P1 > 0 && within_dense_boundaries(fs, melt.T1, melt.D1, melt.P1))
      keep_first(first, {melt.P1, melt.T1, melt.D1, true});
  }
  const double TDM = TOFDH(fs, H, c.DMAX);
  if (TDM > 0) {
    const double PDM = PFNDA(fs, TDM, c.DMAX);
    if (PDM > 0 && within_dense_boundaries(fs, TDM, c.DMAX, PDM)) keep_first(first, {PDM, TDM, c.DMAX, false});
  }
  return first;
}

// An enthalpy that admits no state of the range.
IsenthalpBounds enthalpy_out_of_bounds(IsenthalpBounds b) {
  b.MESSAGE = " *** ENTHALPY OUT OF BOUNDS ***";
  b.OK = false;
  return b;
}

}  // namespace

IsobarBounds ISOBAR_BOUNDS(FluidStore& fs, double T2, double TB, double P) {
  const Component& c = fs.comp();
  IsobarBounds b;
  b.T2 = end_within(T2, c.TMAX);
  b.TB = std::max(TB, c.TMIN);
  if (!fs.IDEAL) {
    if (P >= upper_tmin_pressure(c)) {
      // The isobar meets the saturation line (below PC) or passes above it.
      if (P < c.PC && !(c.DMAX < c.DC && P > c.PSATUP)) {
        const SatPState s = SATP(fs, 0, P);
        b.TV = s.TV;
        b.TL = s.TL;
        b.DV = s.DV;
        b.DL = s.DL;
      }
      if (c.DMAX < c.DLTMIN) {
        // The equation ends below the saturated liquid at TMIN.
        if (P < c.PSATUP) {
          if (b.TB < b.TV) {
            b.TB = b.TV;
            b.D = b.DV;
            b.MARK = PathMark::VAPOR;
          }
        } else {
          const double TDM = TOFDP(fs, P, c.DMAX);
          if (b.TB < TDM) {
            b.TB = TDM;
            b.D = c.DMAX;
          }
        }
      } else {
        raise_to_dense_boundary(fs, b, P);
      }
    } else if (P >= lower_tmin_pressure(c)) {
      // Between the bubble and the dew pressure at TMIN: the dew point.
      b.TV = TOFP2P(fs, 2, P);
      if (b.TB < b.TV) {
        b.TB = b.TV;
        D2PEQ(fs, 2, b.TB, b.D);
      }
    }
    // A start inside the two-phase interval of a fluid with distinct
    // bubble and dew lines moves to the dew point.
    if (b.TL > 0 && b.TL < b.TB && b.TB < b.TV) {
      b.TB = b.TV;
      b.D = b.DV;
      b.MARK = PathMark::VAPOR;
    }
  }
  if (b.D == 0) b.D = DOFPT(fs, 0, b.TB, P);
  return b;
}

IsothermBounds ISOTHERM_BOUNDS(FluidStore& fs, double P2, double P1, double T) {
  const Component& c = fs.comp();
  IsothermBounds b;
  b.P2 = end_within(P2, c.PMAX);
  b.P1 = std::max(P1, c.PMIN);
  if (!fs.IDEAL) {
    if (T <= c.TC) {
      const SatTState s = SATT(fs, 0, T);
      b.PV = s.PV;
      b.PL = s.PL;
      b.DV = s.DV;
      b.DL = s.DL;
    }
    // Above the saturated liquid's limit the end stays within the density range.
    if (c.TSATUP < T && T < c.TPDMAX && T > c.TMLT) b.P2 = std::min(b.P2, PFNDA(fs, T, c.DMAX));
    // Below it the liquid is out of range: the table ends at the saturated vapour.
    if (T < c.TSATUP && b.P2 > b.PV) b.P2 = b.PV;
    if (c.IMELT != 0) {
      double PM = 0;
      P2PEQ(fs, 3, T, PM);
      if (b.P2 > PM) {
        b.P2 = PM;
        b.ISOLID = 1;
      }
    }
  }
  b.P1 = std::min(b.P1, b.P2);
  b.D = DOFPT(fs, 0, T, b.P1);
  return b;
}

IsochoreBounds ISOCHORE_BOUNDS(FluidStore& fs, double T2, double TB, double D) {
  const Component& c = fs.comp();
  IsochoreBounds b;
  b.T2 = end_within(T2, c.TMAX);
  b.TB = std::max(TB, c.TMIN);
  if (D > c.DTPMAX) b.T2 = std::min(b.T2, TOFDP(fs, c.PMAX, D));
  if (fs.IDEAL) return b;
  if (c.DVTMIN <= D && D <= c.DLTMIN) {
    b.TS = std::min(SATD(fs, 0, D).T, c.TMAX);
  } else if (D > c.DMLTMN) {
    const double TM = TOFD2P(fs, 3, D);
    if (b.TB < TM) {
      b.TB = TM;
      b.MARK = PathMark::SOLID;
    }
  }
  return b;
}

IsenthalpBounds ISENTHALP_BOUNDS(FluidStore& fs, double H, double P2, double P1) {
  const Component& c = fs.comp();
  IsenthalpBounds b;
  b.P2 = end_within(P2, c.PMAX);
  b.P1 = std::max(P1, c.PMIN);
  if (!fs.IDEAL) {
    // Up to two saturated states have this enthalpy: the isenthalp is
    // two-phase between them, or below the one.
    const SatHResult sat = SATH(fs, 0, H);
    if (fs.IERR != 0) {
      b.MESSAGE = " *** TABLES: ERROR IN CONSTANT H *** ";
      b.OK = false;
      return b;
    }
    if (sat.IND != 0) {
      b.TWO_PHASE = true;
      b.LEAVE = {sat.T1, sat.P1, sat.D1};
      if (sat.T2 != 0) {
        b.ENTER = {sat.T2, sat.P2, sat.D2};
        if (b.ENTER.P > b.LEAVE.P) std::swap(b.ENTER, b.LEAVE);
      }
    }
    // An isenthalp below the vapour at TMIN starts where it reaches TMIN.
    const bool two_phase_from_start = b.TWO_PHASE && b.ENTER.P == 0;
    if (!two_phase_from_start && b.P1 < c.PVTMIN && H < HOFPT(fs, c.TMIN, b.P1)) {
      const double P = safeguarded_root(
          fs, [&](double p) { return HFNDA(fs, c.TMIN, DOFPT(fs, 2, c.TMIN, p)) - H; }, b.P1, c.PVTMIN,
          1.0e-9 * std::max(1.0, std::fabs(H)));
      if (fs.IERR == 0) b.P1 = P;
    }
  }
  // The isenthalp leaves the range below PMAX at the melting line, at the
  // density limit or at TMIN, whichever it meets first.
  const BoundaryCrossing end = quietly(fs, [&] { return isenthalp_end(fs, H); });
  if (end.X != 0 && end.X < b.P2) {
    b.P2 = end.X;
    b.END = {end.T, end.X, end.D};
    b.ISOLID = end.SOLID ? 1 : 0;
    b.RANGE_END = !end.SOLID;
  }
  if (b.P1 > b.P2) return enthalpy_out_of_bounds(b);
  return b;
}

IsentropeBounds ISENTROPE_BOUNDS(FluidStore& fs, double S, double T2, double TB) {
  const Component& c = fs.comp();
  IsentropeBounds b;
  b.T2 = end_within(T2, c.TMAX);
  b.TB = std::max(TB, c.TMIN);
  if (!fs.IDEAL && c.SLTMIN <= S && S <= c.SVTMIN) b.TS = SATS(fs, 0, S).T;
  // Below the entropy of the (TMAX, PMAX) corner (always, for the ideal
  // gas, whose corner lies elsewhere) the isentrope leaves the range below
  // TMAX, at the first of the dense boundaries it meets on its way up:
  // PMAX, DMAX or the melting line.
  if (S < c.STPMAX || fs.IDEAL) {
    const BoundaryCrossing end = quietly(fs, [&] { return isentrope_end(fs, S); });
    if (end.X != 0 && end.X <= b.T2) {
      b.T2 = end.X;
      b.D2 = end.D;
      b.ISOLID = end.SOLID ? 1 : 0;
    }
  }
  if (S > SFNDA(fs, c.TMIN, c.DMINTN)) {
    const double T = DTOFPS(fs, S, c.PMIN).T;
    if (T != 0) b.TB = std::max(b.TB, T);
  }
  return b;
}

}  // namespace norvante
